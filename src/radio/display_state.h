#pragma once

#include "facts/radio_facts.h"

#include <QString>

#include <array>

namespace scanwright {

// Background of the auto mode indicator beside the "Auto Mode" button: the ordinary field
// colour until auto mode is first switched, light red while it runs, bright white after.
enum class AutoIndicator { Default, On, Off };

// Everything the front panel and the bottom bar show. The polls, the keys and the other
// operations write it; the window only renders it.
struct DisplayState {
    static constexpr int Banks = BankCount; // one indicator a bank

    QString channel;      // "CH." field, three characters from a channel reply
    QString frequency;    // "MHZ" field: display form, or a six-character talkgroup ID
    QString description;  // description line
    QString bankName;     // bank-name line
    QString delayLockout; // "DELAY", "LO" or empty
    QString mode;         // mode panel: "SCANNING", "MANUAL", ...
    QString caption = QStringLiteral("Scanwright For Windows");
    QString bankNameHeading = QStringLiteral("Bank Name"); // heading above the bank name on SetUp
    AutoIndicator autoIndicator = AutoIndicator::Default;
    std::array<QString, Banks + 1> bankIndicators; // [1..20]; [0] unused

    bool operator==(const DisplayState&) const = default;
};

} // namespace scanwright
