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

// A frequency typed in megahertz to radio form, by the position of its point:
//   at character 3: "00" + the 2 digits before it + 4 digits of fraction: "46.6100" -> "00466100";
//   at character 4: "0" + the 3 digits before it + 4 digits of fraction: "462.5925" -> "04625925";
//   at character 5: the text unchanged, point included: "1240.0000";
//   at none of these: "": "462500" -> "".
// The rules are tested in this order and a later match replaces an earlier one. The fraction is padded with
// zeros to four digits ("46.25" -> "00462500": the radio reads a fixed 8-digit field, and a short one would
// name a different frequency) and digits after the fourth are dropped ("46.25625" -> "00462562").
// The text is not otherwise checked: what is typed is what the rules give.
QString toRadioFrequency(const QString& typed);

// The bank that holds a channel, 50 channels a bank: 1-50 -> 1, 51-100 -> 2, ..., 951-1000 -> 20.
// A number outside 1..1000 is no channel and gives 0, which names no bank.
int bankOfChannel(int channel);

} // namespace scanwright
