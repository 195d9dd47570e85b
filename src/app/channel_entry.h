#pragma once

#include "db/channel_editor.h"

#include <QString>
#include <QVariant>

namespace scanwright {

// What Update on the channel editor did.
struct ChannelEntryResult {
    EditResult edit;
    // How the typed frequency was rounded to the radio's steps, for the status bar; empty when it was
    // stored as typed or nothing was stored.
    QString rounding;
    bool operator==(const ChannelEntryResult&) const = default;
};

// Update (Command5) with the frequency field read as people type frequencies: megahertz ("462.5625",
// "155.12345" rounded to 155.1235 with a word about it) or the radio's eight digits ("04625625"), stored
// as the eight digits. An empty frequency field stores a channel that holds no frequency. Any other
// frequency is refused with the field named, as updateChannelRecord refuses its fields, and nothing is
// changed; so is a channel field that names no channel, which is told first.
ChannelEntryResult updateChannelEntry(Database& db, ChannelEditorFields fields);

// Column 3 of the channel list, where it holds a frequency that cannot go to the radio: the cell keeps
// its text, its tooltip says what is wrong and that the upload leaves the channel out, and it is drawn
// in red. Nothing for other cells and roles.
QVariant markUnreadableFrequency(int column, const QString& text, int role);

} // namespace scanwright
