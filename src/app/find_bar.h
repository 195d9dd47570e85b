#pragma once

#include <QGroupBox>

class QLabel;
class QLineEdit;

namespace scanwright {

class CaptionButton;

// The find bar of a list: a field for what to look for, Next and Close. It lies over the bottom edge of
// the list it belongs to and follows the list as the window grows; like a frame of the window, the keyboard
// reaches its controls in reading order where it lies. Return in the field, F3 in the field
// or in the list, and Next ask for the next match; Escape in the field and Close hide the bar and give
// the list the focus back.
class FindBar : public QGroupBox {
    Q_OBJECT

public:
    FindBar(QWidget* list, QWidget* parent);

    // Shows the bar with its text selected, ready for typing over.
    void open();
    void dismiss();

    QLineEdit* field;
    CaptionButton* nextButton;
    CaptionButton* closeButton;

signals:
    void nextAsked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followList();

    QWidget* list;
    QLabel* caption;
};

} // namespace scanwright
