#pragma once

#include "db/channel_editor.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace scanwright {

// What Update on the channel editor did.
struct ChannelEntryResult {
    EditResult edit;
    // How the typed frequency was rounded to the radio's steps, for the status bar; empty when it was
    // stored as typed or nothing was stored.
    QString rounding;
    // Chan: was empty and the slot shown in the editor took its own number: the editor shows it again.
    std::optional<int> numberedSlot = std::nullopt;
    bool operator==(const ChannelEntryResult&) const = default;
};

// Update (Command5) with the frequency field read as people type frequencies: megahertz ("462.5625",
// "155.12345" rounded to 155.1235 with a word about it) or the radio's eight digits ("04625625"), stored
// as the eight digits. An empty frequency field stores a channel that holds no frequency. Any other
// frequency is refused with the field named, as updateChannelRecord refuses its fields, and nothing is
// changed; so is a channel field that names no channel, which is told first.
//
// With Chan: empty, `shownSlot` is the slot the editor shows (the row clicked, the stepper, Goto). A slot
// that holds no channel takes its own number, as a paste numbers its rows, and, when it held no frequency,
// the bank of its number (50 channels a bank), "TF" unless a type is chosen, and "DF". Without a slot
// shown, or on a slot that holds a channel, Update is refused with what to do.
ChannelEntryResult updateChannelEntry(Database& db, ChannelEditorFields fields,
                                      std::optional<int> shownSlot = std::nullopt);

// Column 3 of the channel list, where it holds a frequency that cannot go to the radio: the cell keeps
// its text, its tooltip says what is wrong and that the upload leaves the channel out, and it is drawn
// in red. Nothing for other cells and roles.
QVariant markUnreadableFrequency(int column, const QString& text, int role);

} // namespace scanwright
