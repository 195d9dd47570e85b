#pragma once

#include <QChar>
#include <QString>

// The forms that values take on the line to the radio, and their conversions.
//
//   frequency  8 digits in units of 100 Hz, zero-padded: "04625925" is 462.5925 MHz,
//              "00500000" is 50.0000 MHz; 1000 MHz or more has no leading zero.
//   channel    3 digits: channels 1..999 are "001".."999", channel 1000 is "000".
//   bank       one letter "A".."T" for banks 1..20.

namespace scanwright {

// "7" -> "007", "42" -> "042"; any other length ("123", "1000", "") is returned unchanged.
QString padChannel(const QString& channel);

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

// Radio form to display form, in two steps:
//   1. a text starting "00" becomes characters 3-4, ".", its last 4 characters: "00500000" -> "50.0000";
//   2. then a text starting "0" becomes characters 2-4, ".", its last 4 characters: "04625925" -> "462.5925".
// Neither step touches a text that already holds a point: that is display form, so the function may be
// applied to its own result, and a frequency below 10 MHz stops after step 1 ("00050000" -> "05.0000",
// not "5.0.0000"). Any other text stays unchanged, a frequency of 1000 MHz or more ("12400000") included.
QString toDisplayFrequency(const QString& frequency);

// A frequency typed in megahertz, or the radio's own eight digits, to radio form, as readFrequencyEntry
// reads it: digits with at most one point, blanks around them allowed, from 25 to 1300 MHz.
//   "46.6100" -> "00466100"    "462.5925" -> "04625925"    "1240.0000" -> "12400000"
//   "150" -> "01500000" (no point: whole megahertz)          "46.25" -> "00462500"
//   "04625925" -> "04625925" (eight digits: the radio's form)
// A fifth decimal rounds to the radio's steps of 100 Hz, halves upwards ("46.25625" -> "00462563").
// Anything else gives "": an empty text, letters, a second point, a frequency outside 25 to 1300 MHz
// ("462500", "10.0000"). The radio answers "NG" to a frequency in any other form, so "" is for the
// caller to refuse.
QString toRadioFrequency(const QString& typed);

// Radio form to the form a user types into a frequency field, which toRadioFrequency takes back:
// "04625925" -> "462.5925" and "00466100" -> "46.6100" as toDisplayFrequency gives them, and
// "12400000" -> "1240.0000", where the display keeps the eight digits. "" for "00000000" (a channel
// that holds no frequency) and for anything that is not 8 digits.
QString toTypedFrequency(const QString& radioForm);

// The bank that holds a channel, 50 channels a bank: 1-50 -> 1, 51-100 -> 2, ..., 951-1000 -> 20.
// A number outside 1..1000 is no channel and gives 0, which names no bank.
int bankOfChannel(int channel);

} // namespace scanwright
