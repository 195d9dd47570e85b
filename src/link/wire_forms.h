#pragma once

#include "facts/radio_facts.h"

#include <QChar>
#include <QString>

// The forms that channel and bank numbers take on the line to the radio, and their conversions; a
// frequency's forms are radio_frequency.h's.
//
//   channel    3 digits: channels 1..999 are "001".."999", channel 1000 is "000".
//   bank       one letter "A".."T" for banks 1..20.

namespace scanwright {

// The one way a channel is named on the wire: 1 -> "001", 999 -> "999", 1000 -> "000"; "" for a number
// the radio has no channel for.
QString channelOnWire(int channel);
// The channel three digits on the wire name: "001" -> 1, "000" -> 1000; 0 for anything that is not
// three digits.
int channelFromWire(const QByteArray& digits);

// Bank 1 -> "A" ... bank 20 -> "T"; "" for any other number.
QString bankLetter(int bank);

// "A" -> 1 ... "T" -> 20; 0 for anything else (lower case included, the radio uses capitals).
int bankFromLetter(QChar letter);

} // namespace scanwright
