#pragma once

#include "facts/radio_facts.h"

#include <QString>
#include <QStringView>

#include <optional>

namespace scanwright {

// Frequencies as other radio software writes them (hertz, megahertz with a decimal point) and as the
// radio keeps them (8 digits in units of 100 Hz: "04625625" is 462.5625 MHz).

// What the radio receives: 25 to 1300 MHz.
constexpr qint64 LowestRadioHz = 25'000'000;
constexpr qint64 HighestRadioHz = 1'300'000'000;
// The radio's form counts in steps of 100 Hz, in RadioFormDigits digits, zero-padded: "04625925" is
// 462.5925 MHz, "00500000" is 50.0000 MHz; 1000 MHz or more has no leading zero. NoFrequency, eight
// zeros, is a channel that holds none (both in facts/radio_facts.h).
constexpr qint64 RadioStepHz = 100;

// "462.5625", "462.562500", "146.52", " 25 " in hertz, exactly (no floating point on the way); nothing
// for anything that is not a plain decimal number of megahertz or has a part of a hertz.
std::optional<qint64> megahertzToHz(QStringView text);

// The same rounded to the radio's steps of 100 Hz, halves upwards as rig control rounds, with any
// number of decimals: "446.00625" -> 446006300, "151.00624" -> 151006200.
std::optional<qint64> megahertzToRadioStep(QStringView text);

// 462562500 -> "462.562500": six decimals, as channel lists in CSV write them.
QString hzToMegahertz(qint64 hz);

// The radio's 8-digit form in hertz ("04625625" -> 462562500); nothing unless it is 8 digits.
std::optional<qint64> radioFormToHz(QStringView radioForm);

// Why the radio cannot hold `hz` in a channel or tune to it, in plain words; empty when it can.
QString radioFrequencyProblem(qint64 hz);

// The radio's 8-digit form of `hz`, which must be a frequency the radio can hold.
QString radioForm(qint64 hz);

// A frequency as people type it into a field or a list: megahertz ("462.5625"; "155.12345" rounded to
// the radio's steps of 100 Hz, halves upwards; "150" whole megahertz) or the radio's own eight digits
// ("04625625"), from 25 to 1300 MHz.
struct FrequencyEntry {
    QString radioForm; // the radio's eight digits; empty when the entry is refused
    QString rounding;  // how a finer entry was rounded, in plain words; empty when taken as typed
    QString problem;   // why the entry is refused, in plain words; empty when it is taken
    bool operator==(const FrequencyEntry&) const = default;
};
FrequencyEntry readFrequencyEntry(QStringView typed);

// Why a frequency as the tables store it cannot go to the radio, in plain words; empty for the radio's
// eight digits of a frequency it receives, and for "" and "00000000", a channel that holds no frequency.
QString storedFrequencyProblem(QStringView stored);

// Radio form to display form, in two steps:
//   1. a text starting "00" becomes characters 3-4, ".", its last 4 characters: "00500000" -> "50.0000";
//   2. then a text starting "0" becomes characters 2-4, ".", its last 4 characters: "04625925" -> "462.5925".
// Neither step touches a text that already holds a point: that is display form, so the function may be
// applied to its own result, and a frequency below 10 MHz stops after step 1 ("00050000" -> "05.0000",
// not "5.0.0000"). Any other text stays unchanged, a frequency of 1000 MHz or more ("12400000") included.
QString toDisplayFrequency(const QString& frequency);

// Radio form to the form a user types into a frequency field, which readFrequencyEntry takes back:
// "04625925" -> "462.5925" and "00466100" -> "46.6100" as toDisplayFrequency gives them, and
// "12400000" -> "1240.0000", where the display keeps the eight digits. "" for "00000000" (a channel
// that holds no frequency) and for anything that is not 8 digits.
QString toTypedFrequency(const QString& radioForm);

// The mode the radio receives on `hz`: "AM" in the aircraft band (108 to 137 MHz), "FM" elsewhere.
QString bandMode(qint64 hz);

} // namespace scanwright
