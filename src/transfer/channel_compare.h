#pragma once

#include "radio/audience.h"
#include "transfer/channel_upload.h"

#include "radio/audience.h"
#include <QList>
#include <QString>
#include <QStringList>

namespace scanwright {

class BankTable;
class ChannelTable;

// One channel as it is written into the radio or as the radio reports it.
struct ChannelState {
    QString frequency; // the radio's 8 digits ("00000000": no frequency), or the program's text as sent
    bool trunked = false;
    bool operator==(const ChannelState&) const = default;
};

// A radio channel where what a full upload would write differs from what the radio holds.
struct ChannelDifference {
    int channel = 0; // the radio's channel, 1 to 1000
    int slot = 0;    // the slot of the channel list that names it (the last one, as the upload goes)
    ChannelState program;
    ChannelState radio;
    // An upload writes the channel: the frequency differs, or the channel is to be trunked and is not.
    // `upload` is then what the upload sends for it.
    bool send = false;
    UploadChannel upload;
    // What differs that an upload does not change, in words ("the radio's delay is on"); the channel
    // is listed for it even when nothing is to be sent.
    QStringList unchanged;
    bool operator==(const ChannelDifference&) const = default;
};

// Every radio channel where the channel list, uploaded in full, and the radio differ, in channel order.
//
// `program` and `banks` are the window's tables; `radio` holds the radio's channels as a download
// stores them (slot n is radio channel n: its frequency, trunk and delay flags). A channel is looked
// at when a slot of `program` names it: the upload's slots (channel 1 to 999; the last slot naming a
// channel is the one it keeps), and channel 1000, which no upload writes.
//
//   - frequency: an empty one is written as "00000000"; any other text as it stands;
//   - trunk flag: a channel sent with its bank's trunk setup becomes trunked; an upload never clears
//     the flag, and a trunked channel whose bank has no trunk type 1 to 6 goes as a conventional one;
//   - delay flag: the radio's own (its DELAY key); listed when the list says "DN" or "DF" otherwise.
// The notes name where a bank's trunk type is set as `audience` knows it.
QList<ChannelDifference> compareChannels(const ChannelTable& program, const BankTable& banks,
                                         const ChannelTable& radio, Audience audience = Audience::Window);

// How many of the differences an upload would write.
int countToSend(const QList<ChannelDifference>& differences);

// "462.5625 MHz", "1240.0000 MHz, trunked", "no frequency"; a text that is no frequency in the
// radio's form as it stands, in quotes.
QString describeChannel(const ChannelState& state);
// The column "What an upload does": "writes the frequency", "writes it as a trunked channel", or
// "nothing" with the reasons, such as "nothing: the radio's delay is on".
QString describeUpload(const ChannelDifference& difference);
// One line for the command line, beginning with the channel number:
//   "17: the program holds 462.5625 MHz, the radio 462.5500 MHz; an upload writes the frequency"
QString differenceLine(const ChannelDifference& difference);

} // namespace scanwright
