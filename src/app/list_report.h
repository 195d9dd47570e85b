#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QLabel;
class QListView;
class QPushButton;

namespace scanwright {

// One part of a report: a heading ("These rows could not be used:") and its entries, one a line.
struct ReportSection {
    QString heading;
    QStringList entries;
};

// A message with lists that may run to thousands of entries (the rows an import could not use). The
// message shows the text and the first entries, at most ShownInline in all, each list cut short
// with "… and 1,980 more"; below it every entry in a scrollable list, which a Copy button puts on the
// clipboard. The dialog stays the size of a message however long the lists are.
class ListReport : public QDialog {
    Q_OBJECT
public:
    static constexpr int ShownInline = 20;
    // A word of an entry longer than this (a field of junk the entry quotes) is cut short in the message,
    // which would otherwise run past its edge; the list below and Copy keep it whole.
    static constexpr int LongestWordInline = 60;

    ListReport(const QString& text, const QList<ReportSection>& sections, QWidget* parent = nullptr);

    // The message as the dialog shows it.
    static QString summary(const QString& text, const QList<ReportSection>& sections);
    // The whole report as Copy puts it on the clipboard: the text, then each heading and all its
    // entries, one a line.
    static QString fullText(const QString& text, const QList<ReportSection>& sections);

    QLabel* message;
    QListView* details; // every heading and entry; hidden when the message shows them all
    QPushButton* copyButton;
    QPushButton* okButton;

private:
    QString wholeReport;
};

// "1,980": counts in the messages, grouped in thousands.
QString countText(qsizetype count);

} // namespace scanwright
