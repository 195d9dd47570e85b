/*
 * Checks the fixed table of service bands as data: its names and order, the form of its limits,
 * and the lookup by name. Limits are strings of 8 digits with four before the decimal point, so
 * 04625925 means 462.5925 MHz. The expected rows are written out in full, so a change to the table
 * has to be made here as well.
 */
#include "search/service_bands.h"

#include "link/radio_frequency.h"

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

TEST(ServiceBandTable, HoldsTheNineteenBandsInOrderWithTheirLimitsAsWritten) {
    const QStringList expected = {
        "Cordless Ph. Lo|00466100|00469700",
        "Cordless Ph. 900 mhz|09021000|09075000",
        "FRS|04625925|04677125",
        "GMRS|04625500|04627250",
        "Maritime|01563000|01619750",
        "6 meter Amatuer|00500000|00540000",
        "2 meter Amatuer|01440000|01480000",
        "70 cm Amatuer|04200000|04500000",
        "35 cm Amatuer|09020000|09280000",
        "Government Lo|00400000|00420000",
        "Government VHF|01380000|01440000",
        "Government UHF|04060000|04200000",
        "Business|01516250|01519550",
        "Railroad|01602150|01616100",
        "Military Aero|02250000|04000000",
        "Taxi/Transport Lo|01522700|01524500",
        "Taxi/Transport UHF|04570500|04575000",
        "Police UHF|04650250|04655500",
        "Fire UHF|04655750|04656250",
    };
    // Each band becomes one "name|lower|upper" text, so a single comparison covers order, names
    // and limits and prints the row that differs.
    QStringList rows;
    for (const ServiceBand& band : ServiceBandTable)
        rows << QStringLiteral("%1|%2|%3").arg(band.name, band.lower, band.upper);
    EXPECT_EQ(rows, expected);
    EXPECT_EQ(serviceBandNames().first(), "Cordless Ph. Lo");
    EXPECT_EQ(serviceBandNames().size(), 19);
}

// The radio refuses a limit that is not 8 digits of a frequency it receives, and a lower limit
// above the upper makes no band.
TEST(ServiceBandTable, EveryLimitIsAFrequencyInTheRadiosFormAndLowerIsBelowUpper) {
    for (const ServiceBand& band : ServiceBandTable) {
        SCOPED_TRACE(band.name);
        // The limit is turned into what a user would type and read back. Getting the same 8 digits
        // shows that the entry check accepts it.
        for (const char* limit : {band.lower, band.upper})
            EXPECT_EQ(readFrequencyEntry(toTypedFrequency(QString::fromLatin1(limit))).radioForm,
                      QString::fromLatin1(limit));
        // Comparing bytes gives the numeric order because both have 8 digits with leading zeros:
        // 00466100 and 00469700 first differ at the fifth digit, 6 against 9. Plain char pointers
        // would compare addresses.
        EXPECT_LT(QByteArray(band.lower), QByteArray(band.upper));
    }
}

TEST(ServiceBandTable, NamesMatchWholeAndCaseSensitive) {
    ASSERT_TRUE(findServiceBand("Maritime"));
    EXPECT_STREQ(findServiceBand("Maritime")->upper, "01619750");
    // Wrong case, a trailing space, a beginning of a name and an empty name must each find
    // nothing.
    for (const char* name : {"frs", "Maritime ", "Mari", ""})
        EXPECT_FALSE(findServiceBand(QString::fromLatin1(name))) << name;
}

} // namespace
