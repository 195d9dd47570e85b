#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace scanwright {

// A named band the service search sweeps: its limits in the radio's frequency form, sent as they
// stand.
struct ServiceBand {
    const char* name;
    const char* lower;
    const char* upper;
};

// The 19 bands of the service selector, in the order it lists them. The names are the radio
// world's own spellings ("Amatuer" included) and are matched exactly. Every limit is the radio's
// 8 digits: "Business" ends at 151.9550 MHz, "01519550" (the radio refuses a ninth digit).
extern const std::array<ServiceBand, 19> ServiceBandTable;

// The names in table order, for the selector.
QStringList serviceBandNames();

// The band whose name is exactly `name` (case counts), if any.
std::optional<ServiceBand> findServiceBand(const QString& name);

} // namespace scanwright
