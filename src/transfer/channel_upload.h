#pragma once

#include "transfer/transfer_operation.h"

#include <QByteArray>
#include <QList>

#include <optional>

namespace scanwright {

class BankTable;
class ChannelTable;
struct ChannelRecord;
class Database;

// One channel of an upload: the commands that go out back to back before the pause.
struct UploadChannel {
    int channel = 0;
    QList<QByteArray> commands;
    bool operator==(const UploadChannel&) const = default;
};

// What an upload sends, in order, and what it leaves out.
struct UploadPlan {
    QList<UploadChannel> channels;
    // Slots 1..999 whose channel is not a whole number from 1 to 999 (never filled, empty, "1000",
    // text): sending them would program some other channel, or channel 1000 with nothing.
    int skippedSlots = 0;
    // Slots left out because their frequency is not the radio's eight digits of one it receives (a file
    // written by hand or by another program may hold "155.1234"): the radio would refuse the "PM".
    QList<int> unreadableFrequencySlots;
    // Trunked channels sent with their "PM" alone, because their bank is not 1 to 20 or the bank's
    // trunk type is not "1" to "6": there is no trunk setup to send for them.
    int trunkedWithoutSetup = 0;
    // Slot 1000 holds a frequency: the upload never writes it, and its end says so.
    bool leavesChannel1000 = false;
    bool operator==(const UploadPlan&) const = default;
};

// The radio channel a slot programs by its number, 1 to 999, whatever its frequency holds; nothing for a
// slot whose channel is any other number or text.
std::optional<int> uploadedChannel(const ChannelRecord& record);

// What the upload sends for one slot, as planChannelUpload plans it; nothing for a slot whose channel
// is not a whole number from 1 to 999 or whose frequency the radio cannot take.
std::optional<UploadChannel> planSlotUpload(const ChannelRecord& record, const BankTable& banks);
// Whether the commands set up the bank's trunking before the "PM": the channel is written as a
// trunked one.
bool carriesTrunkSetup(const UploadChannel& upload);

// The upload of slots 1 to 999 of the channel table (slot 1000 and radio channel 1000 are never
// written). A slot programs the channel its `channel` field names, with its `frequency` as it stands:
//
//   conventional ("TF", empty, anything but "TN"):   PM005 01516250
//   empty frequency:                                  PM005            (ends in the blank)
//   trunked "TN", bank 13 of type "2":                TR M 2, KEY13H, KEY02 13, KEY04,
//                                                     PM601 04655500, KEY13
//
// The bank's trunk setup goes out again for every trunked channel of the bank. A slot whose frequency is
// neither empty nor the radio's eight digits of a frequency it receives is left out and named.
UploadPlan planChannelUpload(const ChannelTable& channels, const BankTable& banks);

// Upload Channels: the plan, one channel after the other with the session's upload pause after each.
// A long operation: the polls and auto mode are off while it runs (auto mode's tick would press TRUNK
// and SCAN in the middle of the programming). At the start input waiting on the line is discarded.
// Progress comes after
// each channel's commands: "Writing channel 123 of 999". Refused only when the plan sends nothing.
TransferRequest uploadChannels(RadioSession& session, const Database& database);

} // namespace scanwright
