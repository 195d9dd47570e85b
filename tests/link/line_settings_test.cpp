/*
 * Checks how the line speed and port number are read from and written to their settings text, and
 * which speeds count as the radio's. Reading is lenient about the speed, so 4800 comes back from a
 * file even though radioSpeed and isRadioSpeed turn it down.
 */
#include "link/line_settings.h"

#include "support/printers.h"

#include <gtest/gtest.h>

#include <optional>

namespace scanwright {

// Must stay outside the unnamed namespace: GoogleTest finds it by argument-dependent lookup in the
// namespace of LineSettings.
inline void PrintTo(const LineSettings& settings, std::ostream* out) {
    *out << "port " << settings.port << " at " << settings.baud;
}

namespace {

// Commas, blanks and line breaks in any run separate the numbers, and whatever follows the second
// is ignored; a semicolon does not separate. Both numbers must be whole and fit 16 signed bits, so
// 32767 is read and 32768 is refused.
TEST(LineSettings, ReadFromTheFirstTwoNumbersOfThePortSettingsFile) {
    const struct {
        const char* text;
        std::optional<LineSettings> settings;
    } cases[] = {
        {"9600,1\r\n", LineSettings{.port = 1, .baud = 9600}},
        {"19200,2", LineSettings{.port = 2, .baud = 19200}},
        {"  9600 \n 1\n", LineSettings{.port = 1, .baud = 9600}},
        {"4800,,\t3\r\n9600,1\r\n", LineSettings{.port = 3, .baud = 4800}},
        {"-32768,32767", LineSettings{.port = 32767, .baud = -32768}},
        {"32768,1", std::nullopt},
        {"9600,-32769", std::nullopt},
        {"9600\r\n", std::nullopt},
        {"9600;1", std::nullopt},
        {"fast,1", std::nullopt},
        {"9600.5,1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LineSettings::fromFileCode(QString::fromLatin1(c.text)), c.settings);
    }
}

TEST(LineSettings, WrittenAsTheSpeedThenThePort) {
    // Port -1 is included because writing and reading do not judge the values, only carry them.
    for (const LineSettings settings :
         {LineSettings{}, LineSettings{.port = 2, .baud = 19200}, LineSettings{.port = -1, .baud = 4800}}) {
        const QString code = settings.fileCode();
        SCOPED_TRACE(code.toStdString());
        EXPECT_EQ(LineSettings::fromFileCode(code), settings);
    }
    EXPECT_EQ(LineSettings{}.fileCode(), "9600,1");
    EXPECT_EQ((LineSettings{.port = 2, .baud = 19200}.fileCode()), "19200,2");
}

// The text must match exactly: unlike the settings file, blanks around the number or a leading
// zero are refused.
TEST(LineSettings, OnlyTheRadiosSpeedsAsShown) {
    const struct {
        const char* text;
        std::optional<int> baud;
    } cases[] = {
        {"9600", 9600},          {"19200", 19200},        {"4800", std::nullopt},  {"38400", std::nullopt},
        {" 9600", std::nullopt}, {"09600", std::nullopt}, {"9600 ", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(radioSpeed(QString::fromLatin1(c.text)), c.baud);
    }
    for (const int baud : {9600, 19200})
        EXPECT_TRUE(isRadioSpeed(baud)) << baud;
    for (const int baud : {0, 4800, 9601, 38400, -9600})
        EXPECT_FALSE(isRadioSpeed(baud)) << baud;
}

} // namespace
} // namespace scanwright
