/*
 * Builds two strings from the same sections, a short one for the label and a complete one for the
 * clipboard, and lays out the dialog around them. The constructor calls summary() and fullText()
 * once each, then fills the list view with every heading and entry. A section without entries is
 * passed over everywhere, its heading too. The sections are not kept: after construction the Copy
 * button works from the stored wholeReport.
 */
#include "app/list_report.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QLocale>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

namespace scanwright {

namespace {

constexpr int DetailsHeight = 220;
constexpr int MessageWidth = 560;

qsizetype entryCount(const QList<ReportSection>& sections) {
    qsizetype count = 0;
    for (const ReportSection& section : sections)
        count += section.entries.size();
    return count;
}

// Splits at single spaces and joins with the same, so runs of spaces come through unchanged. A
// word of 60 characters stays whole; one of 75 becomes its first 60 and an ellipsis.
QString cutLongWords(const QString& entry) {
    QStringList words = entry.split(u' ');
    for (QString& word : words) {
        if (word.size() > ListReport::LongestWordInline) {
            word.truncate(ListReport::LongestWordInline);
            word += u'\u2026';
        }
    }
    return words.join(u' ');
}

} // namespace

// The locale is fixed, so 1980 reads "1,980" whatever the user's own settings are.
QString countText(qsizetype count) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(count);
}

QString ListReport::summary(const QString& text, const QList<ReportSection>& sections) {
    QString shown = text;
    // All sections share this room. With 15 and 30 entries the first lists 15 and leaves 5, so the
    // second lists 5 and "… and 25 more". A further section of 4 then shows its heading and "… and
    // 4 more" only.
    qsizetype room = ShownInline;
    for (const ReportSection& section : sections) {
        if (section.entries.isEmpty())
            continue;
        shown += QStringLiteral("\n\n") + section.heading;
        const qsizetype listed = std::min(room, section.entries.size());
        for (qsizetype i = 0; i < listed; ++i)
            shown += u'\n' + cutLongWords(section.entries[i]);
        room -= listed;
        if (listed < section.entries.size())
            shown += QStringLiteral("\n… and %1 more").arg(countText(section.entries.size() - listed));
    }
    return shown;
}

QString ListReport::fullText(const QString& text, const QList<ReportSection>& sections) {
    QStringList lines{text};
    for (const ReportSection& section : sections) {
        if (section.entries.isEmpty())
            continue;
        lines << QString() << section.heading;
        lines += section.entries;
    }
    return lines.join(u'\n') + u'\n';
}

ListReport::ListReport(const QString& text, const QList<ReportSection>& sections, QWidget* parent)
    : QDialog(parent)
    , message(new QLabel(summary(text, sections), this))
    , details(new QListView(this))
    , copyButton(new QPushButton(QStringLiteral("Copy"), this))
    , okButton(new QPushButton(QStringLiteral("OK"), this))
    , wholeReport(fullText(text, sections)) {
    setWindowTitle(QStringLiteral("Scanwright"));
    message->setObjectName(QStringLiteral("ReportMessage"));
    message->setWordWrap(true);
    // Entries can quote text from a file; as plain text, anything in it that looks like markup is
    // shown as it stands.
    message->setTextFormat(Qt::PlainText);
    message->setTextInteractionFlags(Qt::TextSelectableByMouse);
    message->setMinimumWidth(MessageWidth);

    // A list view draws only the rows in sight, so a million entries cost no more than twenty.
    QStringList everything;
    for (const ReportSection& section : sections) {
        if (section.entries.isEmpty())
            continue;
        everything << section.heading;
        everything += section.entries;
    }
    details->setObjectName(QStringLiteral("ReportDetails"));
    details->setAccessibleName(QStringLiteral("Every entry of the report"));
    // setModel() does not take ownership, so the view is made the model's parent and the two are
    // freed together.
    details->setModel(new QStringListModel(everything, details));
    // The view may take one item's size for all instead of measuring each, which keeps a very long
    // list quick to lay out.
    details->setUniformItemSizes(true);
    details->setEditTriggers(QAbstractItemView::NoEditTriggers);
    details->setSelectionMode(QAbstractItemView::ExtendedSelection);
    details->setFixedHeight(DetailsHeight);
    // Counts entries without headings: 20 in all still fit the message and the list stays hidden,
    // 21 bring it up.
    details->setVisible(entryCount(sections) > ShownInline);

    copyButton->setObjectName(QStringLiteral("ReportCopy"));
    copyButton->setAccessibleName(copyButton->text());
    copyButton->setToolTip(QStringLiteral("Put the whole report on the clipboard"));
    connect(copyButton, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(wholeReport); });
    okButton->setObjectName(QStringLiteral("ReportOk"));
    okButton->setAccessibleName(okButton->text());
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(copyButton);
    buttons->addStretch();
    buttons->addWidget(okButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
    layout->addWidget(details);
    layout->addLayout(buttons);
}

} // namespace scanwright
