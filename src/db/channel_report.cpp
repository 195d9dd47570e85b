/*
 * Turns the channel table into pages of text lines, built in memory. Headings and channel rows go
 * through the same column printer, so they line up. Each row gets a printer of its own, whose
 * finished lines are added to the last page, so no half-built line carries over from one channel
 * to the next.
 */
#include "db/channel_report.h"

#include "facts/radio_facts.h"

#include <array>

namespace scanwright {

namespace {

// Must rise from left to right: a stop below the one before it would force a line break in every
// row.
constexpr std::array<int, 7> columnStops{1, 8, 15, 28, 36, 44, 52};
constexpr int channelsPerPage = 50;
constexpr int ruleLength = 112;

// Lines printed value by value at tab stops. A stop that the line has already passed moves the
// printing to that stop on a fresh line.
class TabbedLines {
public:
    void print(int stop, const QString& value) {
        // With 7 characters on the line, stop 8 is still free and the value follows without a gap;
        // with 8, it moves to a fresh line.
        if (current.size() + 1 > stop)
            endLine();
        current = current.leftJustified(stop - 1, u' ') + value;
    }
    void endLine() {
        qsizetype end = current.size();
        while (end > 0 && current[end - 1] == u' ')
            --end;
        lines << current.left(end);
        current.clear();
    }
    QStringList lines;

private:
    QString current;
};

void printRow(TabbedLines& out, const std::array<QString, 7>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        out.print(columnStops[i], values[i]);
    out.endLine();
}

QString printed(const FieldValue& value) {
    if (!value.isNumber())
        return value.toText();
    const double number = value.toNumber();
    // The added spaces count towards the column's width: 1000 becomes " 1000 ", six characters,
    // and -5 becomes "-5 ".
    return (number < 0 ? QString() : QStringLiteral(" ")) + value.toText() + u' ';
}

QStringList pageHeader(const QString& gotoChannelField, const QString& date) {
    TabbedLines out;
    out.print(columnStops[0], QStringLiteral("Scanwright:") + gotoChannelField);
    // A Goto Channel text of more than 40 characters pushes this onto a second header line.
    out.print(columnStops[6], QStringLiteral("Report Generated:") + date);
    out.endLine();
    printRow(out, {QStringLiteral("Chan."), QStringLiteral("Bank"), QStringLiteral("Freq."),
                   QStringLiteral("Call."), QStringLiteral("Type"), QStringLiteral("DEL"),
                   QStringLiteral("Desc.")});
    out.print(columnStops[0], QString(ruleLength, u'-'));
    out.endLine();
    return out.lines;
}

QStringList channelLines(const ChannelRecord& record) {
    TabbedLines out;
    printRow(out, {printed(record.channel), printed(record.bank), printed(record.frequency),
                   printed(record.callSign), printed(record.trunk), printed(record.delay),
                   printed(record.description)});
    return out.lines;
}

bool isEmptyRadioChannel(const ChannelRecord& record) {
    // A slot with an empty or numeric frequency is still listed.
    return record.frequency.isText() && record.frequency.toText() == NoFrequency;
}

} // namespace

QList<QStringList> channelReportLines(const ChannelTable& table, const QString& gotoChannelField,
                                      const QString& date) {
    // Every channel the radio holds, through 1000, fifty to a page; an empty radio channel is never
    // listed, whether it would open a page or not.
    QList<QStringList> pages{pageHeader(gotoChannelField, date)};
    int onPage = 0;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        if (isEmptyRadioChannel(table[slot]))
            continue;
        // Checked only once a channel is due to print, so exactly 50 listed channels leave no bare
        // second page.
        if (onPage == channelsPerPage) {
            pages.append(pageHeader(gotoChannelField, date));
            onPage = 0;
        }
        pages.back() += channelLines(table[slot]);
        ++onPage;
    }
    return pages;
}

} // namespace scanwright
