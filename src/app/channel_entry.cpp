#include "app/channel_entry.h"

#include "db/data_files.h"
#include "db/text_check.h"
#include "link/radio_frequency.h"

#include <QColor>

namespace scanwright {

ChannelEntryResult updateChannelEntry(Database& db, ChannelEditorFields fields) {
    const SlotChoice choice = typedChannelSlot(fields.channel);
    if (!choice.slot || fields.frequency.trimmed().isEmpty())
        return {updateChannelRecord(db, fields), {}};
    const FrequencyEntry entry = readFrequencyEntry(fields.frequency);
    if (!entry.problem.isEmpty())
        return {{false, QStringLiteral("Frequency: %1. Type megahertz like 462.5625 or the radio's eight "
                                       "digits like 04625625.")
                            .arg(entry.problem)},
                {}};
    fields.frequency = entry.radioForm;
    const EditResult edit = updateChannelRecord(db, fields);
    return {edit, edit.changed && !entry.rounding.isEmpty() ? entry.rounding + QLatin1Char('.') : QString()};
}

QVariant markUnreadableFrequency(int column, const QString& text, int role) {
    if (column != static_cast<int>(ChannelColumn::Frequency) ||
        (role != Qt::ToolTipRole && role != Qt::ForegroundRole))
        return {};
    const QString problem = storedFrequencyProblem(text);
    if (problem.isEmpty())
        return {};
    if (role == Qt::ForegroundRole)
        return QColor(Qt::red);
    return QStringLiteral("Not a frequency the radio takes: %1. The upload leaves this channel out until "
                          "the channel editor gives it one.")
        .arg(problem);
}

} // namespace scanwright
