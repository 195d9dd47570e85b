/*
 * Checks how a typed frequency, a frequency already in the radio's form, a typed channel and a
 * channel grid row turn into commands on the line. Each case builds a new PanelFixture, sets its
 * polls, makes one call and compares the bytes written, the result, the polls and the display with
 * what it expects. Most cases sit in tables, where empty expected bytes stand for a refusal. A
 * refusal must leave polls and display alone, while a command that goes out must leave the Tuned
 * polls behind.
 */
#include "db/data_files.h"
#include "panel_fixture.h"
#include "radio/tuning.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

// Every case starts in the middle of a manual search and an ID search with auto mode on, so that each
// of the three shows it switches both search polls off and leaves auto mode alone.
const PollsOn Searching{false, true, true, true};
// The first flag goes from off to on, so a tune has to switch that poll on as well as the two
// searches off.
const PollsOn Tuned{true, false, false, true};

// Every refused row of tuneCases expects this one text, whether the input is empty, malformed or
// out of range.
const QString TypeAFrequency = QStringLiteral("Type a frequency from 25 to 1300 MHz, like 462.5625");

struct TuneCase {
    QString typed;
    QByteArray wire;   // "" when refused
    QString frequency; // the frequency field after
};

// The radio form is eight digits counting units of 100 Hz: 462.5925 MHz is 4625925 units, padded
// to 04625925. A finer value is rounded, so 46.25625 MHz, or 462562.5 units, becomes 00462563. The
// value 462500 is a number but lies far above 1300 MHz. A carriage return ends a command on the
// line, so accepting one inside the input would let the LOF after it go out as a separate command.
const TuneCase tuneCases[] = {
    {"46.6100", "KEY01\rRF00466100\r", "00466100"},
    {"462.5925", "KEY01\rRF04625925\r", "04625925"},
    {"151.6250", "KEY01\rRF01516250\r", "01516250"},
    {"46.25", "KEY01\rRF00462500\r", "00462500"},
    {"46.25625", "KEY01\rRF00462563\r", "00462563"},
    {"1240.0000", "KEY01\rRF12400000\r", "12400000"},
    {"150", "KEY01\rRF01500000\r", "01500000"},
    {" 46.6100 ", "KEY01\rRF00466100\r", "00466100"},
    {"462500", "", ""},
    {"10.0000", "", ""},
    {"", "", ""},
    {"abc", "", ""},
    {"4a.6100", "", ""},
    {"46..100", "", ""},
    {"1240.00x0", "", ""},
    {"46.6\rLOF", "", ""},
    {"1240.\rLOF", "", ""},
};

} // namespace

TEST(TuneFrequency, SendsTheRadioFormOrRefusesWithoutTouchingAnything) {
    for (const TuneCase& c : tuneCases) {
        SCOPED_TRACE(c.typed.toStdString());
        PanelFixture f;
        f.setPolls(Searching);
        const DisplayState before = PanelFixture::busyDisplay();
        f.show(before);

        const TuningResult result = tuneFrequency(f.scanner, c.typed);

        EXPECT_EQ(f.port->written(), c.wire);
        // Starting from a copy means that a change to a display field not named below fails the
        // test.
        DisplayState expected = before;
        if (c.wire.isEmpty()) {
            EXPECT_EQ(result, (TuningResult{false, std::nullopt, TypeAFrequency}));
            EXPECT_EQ(f.polls(), Searching);
        } else {
            // The middle value stays nullopt for a frequency; the goto calls fill it with the
            // channel field.
            EXPECT_EQ(result, (TuningResult{true, std::nullopt, QString()}));
            EXPECT_EQ(f.polls(), Tuned);
            expected.frequency = c.frequency;
            expected.channel.clear();
            expected.description.clear();
            expected.bankName.clear();
            expected.mode = QStringLiteral("MANUAL");
        }
        EXPECT_EQ(f.scanner.display(), expected);
    }
}

TEST(TuneRadioFrequency, SendsTheRadioFormAsTuneFrequencyDoes) {
    // The form must be exactly eight digits. "0462562\r" has the right length but ends in a
    // carriage return, so a check of length alone would let it through.
    const struct {
        QString radioForm;
        QByteArray wire; // "" when refused
    } cases[] = {
        {"04625625", "KEY01\rRF04625625\r"},
        {"12400000", "KEY01\rRF12400000\r"},
        {"1240.0000", ""},
        {"0462562", ""},
        {"0462562\r", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.radioForm.toStdString());
        PanelFixture f;
        f.setPolls(Searching);
        const TuningResult result = tuneRadioFrequency(f.scanner, c.radioForm);
        EXPECT_EQ(f.port->written(), c.wire);
        EXPECT_EQ(result.sent, !c.wire.isEmpty());
        EXPECT_EQ(f.polls(), c.wire.isEmpty() ? Searching : Tuned);
        if (result.sent) {
            EXPECT_EQ(f.scanner.display().frequency, c.radioForm);
        }
    }
}

namespace {

struct GotoCase {
    QString typed;
    QByteArray wire;        // "" when refused
    QString fieldOrMessage; // the Goto Channel field after, or the status bar message
};

// Channels go out as three digits, with 1000 sent as 000. One to three zeros therefore mean
// channel 1000, but four are refused. Otherwise the value counts, not the length: 0042 is 42, and
// 12.0 passes as a whole number where 2.5 does not. Blank input is not refused: it sends a bare
// MA.
const GotoCase gotoCases[] = {
    {"7", "MA007\r", "007"},
    {"42", "MA042\r", "042"},
    {"123", "MA123\r", "123"},
    {"042", "MA042\r", "042"},
    {"1000", "MA000\r", "000"},
    {"000", "MA000\r", "000"},
    {" 9 ", "MA009\r", "009"},
    {"", "MA\r", ""},
    {"1001", "", "There is no channel 1001: channels are numbered 1 to 1000"},
    {"0", "MA000\r", "000"},
    {"00", "MA000\r", "000"},
    {"00000000000000000000007", "MA007\r", "007"},
    {"99999999999", "", "There is no channel 99999999999: channels are numbered 1 to 1000"},
    {"0000", "", "There is no channel 0000: channels are numbered 1 to 1000"},
    {"0042", "MA042\r", "042"},
    {"12.0", "MA012\r", "012"},
    {"+5", "MA005\r", "005"},
    {"2.5", "", "\"2.5\" is not a channel number: channels are numbered 1 to 1000"},
    {"ab", "", "\"ab\" is not a channel number: channels are numbered 1 to 1000"},
    {"-7", "", "\"-7\" is not a channel number: channels are numbered 1 to 1000"},
    {"7\rLOF", "", "\"7\rLOF\" is not a channel number: channels are numbered 1 to 1000"},
};

// Checks one goto: the bytes, the result, the polls and the display, refused or not.
void expectGoto(PanelFixture& f, const std::function<TuningResult()>& go, const QByteArray& wire,
                const QString& fieldOrMessage) {
    // The polls and display must be set before go runs, which is why the call comes in as a
    // function.
    f.setPolls(Searching);
    const DisplayState before = PanelFixture::busyDisplay();
    f.show(before);

    const TuningResult result = go();

    EXPECT_EQ(f.port->written(), wire);
    DisplayState expected = before;
    if (wire.isEmpty()) {
        EXPECT_EQ(result, (TuningResult{false, std::nullopt, fieldOrMessage}));
        EXPECT_EQ(f.polls(), Searching);
    } else {
        // For blank input the field is an empty string that is present, not nullopt.
        EXPECT_EQ(result, (TuningResult{true, fieldOrMessage, QString()}));
        EXPECT_EQ(f.polls(), Tuned);
        // Unlike a frequency tune, a goto keeps the frequency, channel, description and bank name
        // shown; just the mode changes.
        expected.mode = QStringLiteral("MANUAL");
    }
    EXPECT_EQ(f.scanner.display(), expected);
}

} // namespace

TEST(GotoChannel, SendsThePaddedChannelOrRefuses) {
    for (const GotoCase& c : gotoCases) {
        SCOPED_TRACE(c.typed.toStdString());
        PanelFixture f;
        expectGoto(
            f, [&] { return gotoChannel(f.scanner, c.typed); }, c.wire, c.fieldOrMessage);
    }
}

TEST(GotoGridChannel, SendsTheChannelItsSlotHolds) {
    QTemporaryDir saved;
    ASSERT_TRUE(saved.isValid());
    Database fresh(saved.path());
    fresh.resetChannelTable();
    ASSERT_TRUE(fresh.saveChannelFile().ok);
    Database loaded(saved.path());
    ASSERT_TRUE(loaded.loadChannelFile());
    // Makes sure the slot holds a number here, since the downloaded table below covers the text
    // form.
    ASSERT_EQ(loaded.channels[1000].channel, FieldValue::number(1000));

    // A download stores the three characters of the radio's channel reply.
    Database downloaded(QStringLiteral("/nonexistent"));
    downloaded.channels[7].channel = FieldValue::text("007");
    downloaded.channels[1000].channel = FieldValue::text("000");

    // Saved after a download and loaded again, "000" reads as channel 1000.
    Database reloaded(QStringLiteral("/nonexistent"));
    ASSERT_TRUE(loadChannelFile(QStringLiteral(SCANWRIGHT_FIXTURES "/db/downloaded.scb"), reloaded.channels,
                                reloaded.channelGrid));
    ASSERT_EQ(reloaded.channels[1000].channel, FieldValue::number(1000));

    // Slot 12 is left unset on purpose: it is the empty slot in the cases below.
    Database odd(QStringLiteral("/nonexistent"));
    odd.channels[5].channel = FieldValue::text("abc");
    odd.channels[6].channel = FieldValue::number(12.5);

    struct Case {
        const char* name;
        // Only a reference is kept, so the databases above must outlive the table.
        const Database& database;
        int row;
        QByteArray wire;
        QString fieldOrMessage;
    };
    const Case cases[] = {
        {"row 12 after a load", loaded, 12, "MA012\r", "012"},
        {"row 1000 after a load", loaded, 1000, "MA000\r", "000"},
        {"row 1000 after a download", downloaded, 1000, "MA000\r", "000"},
        {"row 7 after a download", downloaded, 7, "MA007\r", "007"},
        {"row 1000 of a file saved after a download", reloaded, 1000, "MA000\r", "000"},
        {"an empty slot asks for the current channel", odd, 12, "MA\r", ""},
        {"a slot holding letters", odd, 5, "",
         "\"abc\" is not a channel number: channels are numbered 1 to 1000"},
        {"a slot holding a fraction", odd, 6, "",
         "\"12.5\" is not a channel number: channels are numbered 1 to 1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f;
        expectGoto(
            f, [&] { return gotoGridChannel(f.scanner, c.database.channels, c.row); }, c.wire,
            c.fieldOrMessage);
    }
}

TEST(GotoGridChannel, ARowOutsideTheTableDoesNothing) {
    // The values -1 and 1001 lie just outside the table, whose last row is 1000.
    for (int row : {-1, 1001, 5000}) {
        SCOPED_TRACE(row);
        PanelFixture f;
        f.setPolls(Searching);
        const DisplayState before = PanelFixture::busyDisplay();
        f.show(before);

        // An empty slot inside the table sends a bare MA, but a row outside it must send nothing
        // and give a default result.
        EXPECT_EQ(gotoGridChannel(f.scanner, f.database.channels, row), TuningResult{});

        EXPECT_EQ(f.port->written(), "");
        EXPECT_EQ(f.polls(), Searching);
        EXPECT_EQ(f.scanner.display(), before);
    }
}
