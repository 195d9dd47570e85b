/*
 * Searches the channel rows in a circle, beginning after the given row and ending on it, and stops
 * at the first match.
 */
#include "app/channel_find.h"

#include "db/data_files.h"
#include "db/grid_model.h"
#include "link/radio_frequency.h"

namespace scanwright {

namespace {

QString cellOf(const GridModel& list, int row, ChannelColumn column) {
    return list.cell(row, static_cast<int>(column));
}

} // namespace

FindResult findChannel(const GridModel& list, const QString& typed, int afterRow) {
    const QString text = typed.trimmed();
    const int rows = list.rows() - 1;
    if (text.isEmpty() || rows < 1)
        return {};
    const FrequencyEntry entry = readFrequencyEntry(text);
    // Stays empty when the text is no frequency, and is then not compared, or it would match
    // channels without one.
    const QString frequency = entry.problem.isEmpty() ? entry.radioForm : QString();
    const auto matches = [&](int row) {
        const QString stored = cellOf(list, row, ChannelColumn::Frequency);
        return (!frequency.isEmpty() && stored == frequency) || stored == text ||
               cellOf(list, row, ChannelColumn::CallSign).contains(text, Qt::CaseInsensitive) ||
               cellOf(list, row, ChannelColumn::Description).contains(text, Qt::CaseInsensitive);
    };
    // A row outside the list starts the search at the top, where nothing counts as wrapped.
    const int start = afterRow >= 0 && afterRow <= rows ? afterRow : 0;
    for (int step = 1; step <= rows; ++step) {
        // With 5 rows and start 3 the order is 4, 5, 1, 2, 3, the last three reported as wrapped.
        const int row = (start + step - 1) % rows + 1;
        if (matches(row))
            return {row, row <= start};
    }
    return {};
}

QString noChannelMatches(const QString& typed) {
    return QStringLiteral("No channel matches \"%1\".").arg(typed.trimmed());
}

} // namespace scanwright
