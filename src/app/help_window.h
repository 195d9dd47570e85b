#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace scanwright {

// The help text, read in the program's own window, so that no text viewer is needed: the text as it
// stands in a fixed-width font, and a find field above it. Return in the field, F3 or Next goes to the
// next place that holds what is typed (in capitals or not), on from the top after the last.
class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // Larger than any help text; a larger file is not one.
    static constexpr qint64 LargestHelpText = 1024 * 1024;

    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the text of the file at `path`; "" when it was read, else why not, in plain words naming the
    // file. A text that could not be read leaves the one shown before.
    QString load(const QString& path);
    // Goes to the next place holding the find field's text; false, with a word under the field, when the
    // text holds it nowhere.
    bool findNext();

    QPlainTextEdit* text;
    QLineEdit* findField;
    QPushButton* nextButton;
    QLabel* findState; // "Not found." after a search that found nothing
};

} // namespace scanwright
