/*
 * Holds a fixed table of named frequency limits, from which one function lists the names and the
 * other finds an entry by its name.
 */
#include "search/service_bands.h"

namespace scanwright {

// Limits count in steps of 100 Hz, padded with zeros to eight digits: "00466100" is 46.6100 MHz.
// Bands may overlap, as the 900 MHz cordless band lies inside the 35 cm one.
const std::array<ServiceBand, 19> ServiceBandTable = {{
    {"Cordless Ph. Lo", "00466100", "00469700"},
    {"Cordless Ph. 900 mhz", "09021000", "09075000"},
    {"FRS", "04625925", "04677125"},
    {"GMRS", "04625500", "04627250"},
    {"Maritime", "01563000", "01619750"},
    {"6 meter Amatuer", "00500000", "00540000"},
    {"2 meter Amatuer", "01440000", "01480000"},
    {"70 cm Amatuer", "04200000", "04500000"},
    {"35 cm Amatuer", "09020000", "09280000"},
    {"Government Lo", "00400000", "00420000"},
    {"Government VHF", "01380000", "01440000"},
    {"Government UHF", "04060000", "04200000"},
    {"Business", "01516250", "01519550"},
    {"Railroad", "01602150", "01616100"},
    {"Military Aero", "02250000", "04000000"},
    {"Taxi/Transport Lo", "01522700", "01524500"},
    {"Taxi/Transport UHF", "04570500", "04575000"},
    {"Police UHF", "04650250", "04655500"},
    {"Fire UHF", "04655750", "04656250"},
}};

QStringList serviceBandNames() {
    QStringList names;
    for (const ServiceBand& band : ServiceBandTable)
        names << QString::fromLatin1(band.name);
    return names;
}

// Returns a copy of the entry, whose pointers stay valid because they point to string literals. An
// unknown name gives nullopt.
std::optional<ServiceBand> findServiceBand(const QString& name) {
    for (const ServiceBand& band : ServiceBandTable)
        if (name == QLatin1String(band.name))
            return band;
    return std::nullopt;
}

} // namespace scanwright
