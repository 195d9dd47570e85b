/*
 * Checks how received bytes become the panel's display and how the polls give way to long
 * operations. The poll cases script reads on a fake port, fill the tables, run one tick and
 * compare the display, the bytes written and the number of reads. Session, scanner and tables live
 * in one fixture and the scanner works on those same tables, so an edit made between two ticks
 * shows at the second. The remaining tests decode bank answers, stop auto mode, and follow the
 * poll timers while a long operation holds the line or the line fails.
 */
#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "support/fake_serial_port.h"
#include "support/polls_on.h"
#include "support/scripted_operation.h"

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

// A channel reply with its fields at the positions the program reads.
QByteArray channelRead(const QByteArray& ccc, const QByteArray& frequency, const QByteArray& delay = "DF",
                       const QByteArray& lockout = "DF") {
    // A three-digit channel and an eight-digit frequency put the frequency at character 7, the
    // delay flag at 19 and the lockout flag at 21, in 34 bytes with the carriage return. Shorter
    // arguments would shift the fields after them.
    return "C" + ccc + "  " + frequency + " TF " + delay + lockout + " 0000000000\r";
}

// The session is built on the port, and the scanner on the session and the database, so the
// members have to stay in this order.
struct ScannerFixture {
    Database database{QStringLiteral("/nonexistent")};
    // Owned by the session from its construction on. This plain pointer is for scripting the port
    // and is valid only as long as the session lives.
    FakeSerialPort* port = new FakeSerialPort;
    // Each scripted read is one whole answer here, a short one included: the framing of answers that
    // come in pieces has tests of its own.
    RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{.answerQuietMs = 0}};
    Scanner scanner{session, database};

    ScannerFixture() {
        session.open({.port = 1, .baud = 9600});
        // The records refer to each other: channel 1 lies in bank 3, which is named Police, and a
        // talkgroup shown as 002001 finds City PD through trunk slot 5.
        ChannelRecord& one = database.channels[1];
        one.channel = FieldValue::number(1);
        one.bank = FieldValue::number(3);
        one.description = FieldValue::text(QStringLiteral("County dispatch"));
        database.banks[3].name = FieldValue::text(QStringLiteral("Police"));
        database.trunkIds[5].id = FieldValue::text(QStringLiteral("002001"));
        database.trunkIds[5].service = FieldValue::text(QStringLiteral("City PD"));
    }
};

struct PollCase {
    const char* name;
    QList<QByteArray> reads;
    // Runs just before the tick and after the slots have been numbered, so a case can overrule a
    // slot's number as well as preset the panel.
    std::function<void(Database&, DisplayState&)> before;
    bool minimized;
    DisplayState expected; // only the fields named below are compared
    QByteArray written;
    int readCount; // reads the tick made; -1 where a discard reads as well
};

DisplayState shown(QString channel, QString frequency, QString description, QString bankName,
                   QString delayLockout, QString caption) {
    DisplayState s;
    s.channel = channel;
    s.frequency = frequency;
    s.description = description;
    s.bankName = bankName;
    s.delayLockout = delayLockout;
    s.caption = caption;
    return s;
}

// Expected where the window is not minimized and the frequency field holds no talkgroup. The cases
// that end with a talkgroup there expect Start, minimized or not.
const QString Normal = QStringLiteral("Scanwright 2052 For Windows");
const QString Start = QStringLiteral("Scanwright For Windows");

void nothing(Database&, DisplayState&) {}

// A reply's frequency loses its leading zeros and gets a point before the last four digits:
// 04625925 shows as 462.5925 and 00500000 as 50.0000, while 12400000 stays whole. DN sets a flag
// and DF clears it, and lockout is tested after delay: DN DN shows LO, DN DF shows nothing, and
// DELAY stays when the read ends before the lockout field. A read with a ready marker makes the
// poll ask MA.
const PollCase pollCases[] = {
    {"channel reply shows channel, frequency, description and bank name",
     {channelRead("001", "04625925")},
     nothing,
     false,
     shown("001", "462.5925", "County dispatch", "Police", "", Normal),
     "",
     1},
    // The poll's own "MA" and a Goto's "MA007" both answered before the poll read: the radio is on the
    // later one's channel, with its flags.
    {"two channel replies in one read show the later one",
     {channelRead("205", "01215000", "DN", "DN") + channelRead("001", "04625925")},
     nothing,
     false,
     shown("001", "462.5925", "County dispatch", "Police", "", Normal),
     "",
     1},
    {"50 MHz gets its point",
     {channelRead("042", "00500000")},
     nothing,
     false,
     shown("042", "50.0000", "", "", "", Normal),
     "",
     1},
    {"1000 MHz or more keeps eight digits",
     {channelRead("042", "12400000")},
     nothing,
     false,
     shown("042", "12400000", "", "", "", Normal),
     "",
     1},
    {"minimized caption follows the frequency",
     {channelRead("001", "04625925")},
     nothing,
     true,
     shown("001", "462.5925", "County dispatch", "Police", "", QStringLiteral("462.5925")),
     "",
     1},
    {"trunk ID start shows the talkgroup; its service wins over a lower channel slot",
     {"ID S 002001 xx\r"},
     [](Database&, DisplayState& s) { s.channel = "001"; },
     false,
     shown("001", "002001", "City PD", "Police", "", Start),
     "",
     1},
    {"a later tick leaves a talkgroup and the caption alone",
     {},
     [](Database&, DisplayState& s) { s.frequency = "002001"; },
     true,
     shown("", "002001", "City PD", "", "", Start),
     "",
     1},
    {"trunk ID end blanks the channel and keeps the ID",
     {"ID E\r"},
     [](Database&, DisplayState& s) {
         // The end marker has to blank this channel, while the ID in the frequency field stays and
         // still finds its service.
         s.channel = "000";
         s.frequency = "002001";
     },
     false,
     shown("", "002001", "City PD", "", "", Start),
     "",
     1},
    {"delay on, lockout off: the later test wins",
     {channelRead("007", "04625925", "DN", "DF")},
     nothing,
     false,
     shown("007", "462.5925", "", "", "", Normal),
     "",
     1},
    {"delay on, lockout on shows LO",
     {channelRead("007", "04625925", "DN", "DN")},
     nothing,
     false,
     shown("007", "462.5925", "", "", "LO", Normal),
     "",
     1},
    {"delay on alone shows DELAY",
     {QByteArray("C007  04625925 TF DN")},
     nothing,
     false,
     shown("007", "462.5925", "", "", "DELAY", Normal),
     "",
     1},
    {"an unmatched read leaves the panel",
     {"garbage\r"},
     [](Database&, DisplayState& s) { s.delayLockout = "LO"; },
     false,
     shown("", "", "", "", "LO", Normal),
     "",
     1},
    {"NG then nothing reads twice", {"NG\r"}, nothing, false, shown("", "", "", "", "", Normal), "", 2},
    {"NG reads again at once",
     {"NG\r", channelRead("001", "04625925")},
     nothing,
     false,
     shown("001", "462.5925", "County dispatch", "Police", "", Normal),
     "",
     2},
    {"a channel reply and a ready marker in one read",
     {channelRead("001", "04625925") + "+\r", "later"},
     nothing,
     false,
     shown("001", "462.5925", "County dispatch", "Police", "", Normal),
     "MA\r",
     -1},
    {"ready marker ends a read",
     {"QU+\r", "C001  04625925 TF DFDF\r"},
     nothing,
     false,
     shown("", "", "", "", "", Normal),
     "MA\r",
     -1},
    {"ready marker at the start",
     {"+\rC001  04625925\r"},
     nothing,
     false,
     shown("", "", "", "", "", Normal),
     "MA\r",
     -1},
    {"two slots with one channel number: the higher wins",
     {channelRead("001", "04625925")},
     [](Database& d, DisplayState&) {
         // The text 001 here and the number 1 in slot 1 both match the reply's 001. Slot 7 has no
         // bank, so the bank line is empty: description and bank both come from the winning slot,
         // with no mixing of the two.
         d.channels[7].channel = FieldValue::text("001");
         d.channels[7].description = FieldValue::text("Second");
     },
     false,
     shown("001", "462.5925", "Second", "", "", Normal),
     "",
     1},
    {"channel 000 is channel 1000; a slot without a channel matches nothing",
     {channelRead("000", "04625925")},
     [](Database& d, DisplayState& s) {
         // Slot 1000 already has the number 1000 from the test's loop, and the reply's 000 has to
         // find it. Slot 2 is blanked below to show that a missing number is not read as 0.
         d.channels[1000].bank = FieldValue::number(3);
         d.channels[1000].description = FieldValue::text("Thousand");
         d.channels[2].channel = FieldValue();
         d.channels[2].description = FieldValue::text("blank channel number");
         s.bankName = "Old";
     },
     false,
     shown("000", "462.5925", "Thousand", "Police", "", Normal),
     "",
     1},
    {"a talkgroup with never-filled slots after its ID shows its service",
     {"ID S 002001 xx\r"},
     [](Database& d, DisplayState& s) {
         // The ID sits in trunk slot 5, so these blank records lie at higher slots. They must not
         // win over its service, and as no channel matches, the bank line keeps its old text.
         for (int slot = 6; slot <= ChannelTable::Slots; ++slot)
             d.channels[slot] = ChannelRecord{};
         s.bankName = "Old";
     },
     false,
     shown("", "002001", "City PD", "Old", "", Start),
     "",
     1},
    {"an empty channel field after Tune matches nothing",
     {},
     [](Database& d, DisplayState& s) {
         // The panel's channel is empty, since the case presets only the frequency and the bank
         // line. Neither a slot without a number nor one numbered 0 may match it, or its
         // description would appear.
         d.channels[2] = ChannelRecord{};
         d.channels[2].description = FieldValue::text("blank channel number");
         d.channels[3].channel = FieldValue::number(0);
         d.channels[3].description = FieldValue::text("channel 0");
         s.frequency = "462.5625";
         s.bankName = "Old";
     },
     false,
     shown("", "462.5625", "", "Old", "", Normal),
     "",
     1},
    {"no match keeps the bank-name line",
     {channelRead("000", "04625925")},
     [](Database& d, DisplayState& s) {
         // Without this number no slot answers to 000. The description is blank but the bank line
         // keeps its text, unlike a matched slot with an unusable bank, which blanks the line.
         d.channels[1000].channel = FieldValue();
         s.bankName = "Old";
     },
     false,
     shown("000", "462.5925", "", "Old", "", Normal),
     "",
     1},
    {"a bank outside the table shows no bank name",
     {channelRead("001", "04625925")},
     [](Database& d, DisplayState& s) {
         // The channel matches, so the old name has to go although bank 25 has none to give. A
         // value such as the next case's 1e300 has to be ruled out before it becomes an integer:
         // C++ leaves that conversion undefined for numbers out of range.
         d.channels[1].bank = FieldValue::number(25);
         s.bankName = "Old";
     },
     false,
     shown("001", "462.5925", "County dispatch", "", "", Normal),
     "",
     1},
    {"a bank too large for any whole number type shows no bank name",
     {channelRead("001", "04625925")},
     [](Database& d, DisplayState&) { d.channels[1].bank = FieldValue::number(1e300); },
     false,
     shown("001", "462.5925", "County dispatch", "", "", Normal),
     "",
     1},
    {"a bank that is not a number shows no bank name",
     {channelRead("001", "04625925")},
     [](Database& d, DisplayState&) { d.channels[1].bank = FieldValue::text("x"); },
     false,
     shown("001", "462.5925", "County dispatch", "", "", Normal),
     "",
     1},
    {"a channel number that is not a number never matches",
     {channelRead("001", "04625925")},
     [](Database& d, DisplayState&) { d.channels[1].channel = FieldValue::text("one"); },
     false,
     shown("001", "462.5925", "", "", "", Normal),
     "",
     1},
};

} // namespace

TEST(PollStatus, ReadsMirrorsAndLooksUp) {
    for (const PollCase& c : pollCases) {
        SCOPED_TRACE(c.name);
        ScannerFixture f;
        f.port->script(c.reads);
        // Every slot holds its own channel number unless a case says otherwise, so a blank
        // slot matches only where a case puts one.
        for (int slot = 2; slot <= ChannelTable::Slots; ++slot)
            f.database.channels[slot].channel = FieldValue::number(slot);
        f.scanner.updateDisplay([&](DisplayState& s) { c.before(f.database, s); });
        f.scanner.setWindowMinimized(c.minimized);
        // Leaves out reads made while the port was opened and the case was set up, so the count is
        // the tick's alone.
        f.port->resetReadCount();
        // One tick may read twice: NG is followed by a second read at once, whether or not that
        // one brings anything.
        f.scanner.pollStatus();
        const DisplayState& s = f.scanner.display();
        EXPECT_EQ(s.channel, c.expected.channel);
        EXPECT_EQ(s.frequency, c.expected.frequency);
        EXPECT_EQ(s.description, c.expected.description);
        EXPECT_EQ(s.bankName, c.expected.bankName);
        EXPECT_EQ(s.delayLockout, c.expected.delayLockout);
        EXPECT_EQ(s.caption, c.expected.caption);
        EXPECT_EQ(f.port->written(), c.written);
        if (c.readCount >= 0) {
            EXPECT_EQ(f.port->readCount(), c.readCount);
        }
        // The input is cleared once, and only in a tick that asks MA. Clearing it in the other
        // cases could throw away the start of the next reply.
        EXPECT_EQ(f.port->clearCount(), c.written.isEmpty() ? 0 : 1)
            << "what arrived after the read is discarded";
    }
}

// A radio may begin its answer to "MA" before the program takes its next step. What came after the
// read is dropped, that answer is kept and shown at the next tick: in MANUAL the radio would not send
// it again.
TEST(PollStatus, KeepsAnAnswerToItsChannelQuestionThatComesAtOnce) {
    ScannerFixture f;
    // The first read ends at the ready marker. The reply for channel 205 stands for what arrived
    // after it and has to be dropped.
    f.port->script({"QU+\r", channelRead("205", "01215000")});
    // The answer is there as soon as MA is written, so the input has to be cleared before the
    // question goes out; clearing it afterwards would take the answer too.
    f.port->setDelivery(FakeSerialPort::Delivery::Immediate);
    f.port->setResponder([](const QByteArray& command) {
        return command == "MA" ? channelRead("001", "04625925") : QByteArray();
    });
    f.scanner.pollStatus();
    EXPECT_EQ(f.port->written(), "MA\r");
    f.scanner.pollStatus();
    EXPECT_EQ(f.scanner.display().channel, "001");
    EXPECT_EQ(f.scanner.display().frequency, "462.5925");
    EXPECT_EQ(f.scanner.display().description, "County dispatch");
}

// The poll keeps what it looks up between ticks; whatever changes a table is seen at the next one.
TEST(PollStatus, LooksUpWhatTheTablesHoldNow) {
    // Each case polls the same read twice with a change between, so a kept lookup that was not
    // renewed would show the old text. With the channel table replaced no slot matches: the
    // description goes, and the bank line stays Police from the first tick.
    const struct {
        const char* name;
        QByteArray read;
        std::function<void(Database&)> change;
        QString description;
        QString bankName;
    } cases[] = {
        {"a description edited", channelRead("001", "04625925"),
         [](Database& d) { d.channels[1].description = FieldValue::text(QStringLiteral("Fire")); }, "Fire",
         "Police"},
        {"a bank renamed", channelRead("001", "04625925"),
         [](Database& d) { d.banks[3].name = FieldValue::text(QStringLiteral("Sheriff")); },
         "County dispatch", "Sheriff"},
        {"a later slot naming the channel", channelRead("001", "04625925"),
         [](Database& d) {
             // This slot has no bank, so winning the match also blanks the bank name that the
             // first tick put up.
             d.channels[7].channel = FieldValue::text(QStringLiteral("001"));
             d.channels[7].description = FieldValue::text(QStringLiteral("Seventh"));
         },
         "Seventh", ""},
        {"the channel table replaced", channelRead("001", "04625925"),
         [](Database& d) { d.channels = ChannelTable(); }, "", "Police"},
        {"a talk group's service edited", "ID S 002001\r",
         [](Database& d) { d.trunkIds[5].service = FieldValue::text(QStringLiteral("State PD")); },
         "State PD", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerFixture f;
        f.port->script({c.read});
        f.scanner.pollStatus();
        c.change(f.database);
        f.port->script({c.read});
        f.scanner.pollStatus();
        EXPECT_EQ(f.scanner.display().description, c.description);
        EXPECT_EQ(f.scanner.display().bankName, c.bankName);
    }
}

TEST(DecodeBankReply, LightsTheBanksNamedFromCharacterSix) {
    struct Case {
        const char* name;
        QByteArray read;
        QList<int> lit;
    };
    // A is bank 1 and T is bank 20; other characters are passed over. In the case with three
    // answers character 6 is the U of QUN, which lights nothing; then N gives 14, S gives 19, B
    // gives 2 and D gives 4. The I, D, N and Q before it are not looked at.
    const Case cases[] = {
        {"letters from character 6", "xxxxxACT\r", {1, 3, 20}},
        {"a B at character 3 lights nothing, at 6 it lights bank 2", "SBB  B\r", {2}},
        {"U to Z and lower case light nothing", "SB   UVWXYZabct\r", {}},
        {"answers to IDN and QUN in the same read", "IDN\rQUN\rSB   BD\r", {2, 4, 14, 19}},
        {"an empty read", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScannerFixture f;
        f.scanner.decodeBankReply(c.read);
        // Checks the dark banks as well as the lit ones, so a letter that lights a wrong bank
        // fails the case too.
        for (int bank = 1; bank <= DisplayState::Banks; ++bank)
            EXPECT_EQ(f.scanner.display().bankIndicators[bank],
                      c.lit.contains(bank) ? QString::number(bank) : "")
                << "bank " << bank;
    }
}

// The second answer names only C, yet 1 and 2 stay lit: decoding adds banks and takes none away.
TEST(DecodeBankReply, NeverBlanksAnIndicator) {
    ScannerFixture f;
    f.scanner.decodeBankReply("SB   AB\r");
    f.scanner.decodeBankReply("SB   C\r");
    EXPECT_EQ(f.scanner.display().bankIndicators[1], "1");
    EXPECT_EQ(f.scanner.display().bankIndicators[2], "2");
    EXPECT_EQ(f.scanner.display().bankIndicators[3], "3");
}

// The first stop ends the timer and turns the indicator Off, which is the one change announced.
// The second finds it Off already, so listeners must hear nothing.
TEST(StopAutoMode, StopsTheTimerAndWhitensTheIndicatorEvenWhenOff) {
    ScannerFixture f;
    int changes = 0;
    QObject::connect(&f.scanner, &Scanner::displayChanged, [&changes] { ++changes; });
    f.scanner.polls().autoMode.start();
    f.scanner.stopAutoMode();
    EXPECT_FALSE(f.scanner.polls().autoMode.isActive());
    EXPECT_EQ(f.scanner.display().autoIndicator, AutoIndicator::Off);
    f.scanner.stopAutoMode();
    EXPECT_EQ(f.scanner.display().autoIndicator, AutoIndicator::Off);
    EXPECT_EQ(changes, 1) << "one change announced, none for a display that stayed the same";
}

// A long operation that ends when the test says, keeping auto mode or not.
class HeldOperation : public ScriptedOperation {
public:
    // The steps do nothing, so the operation holds the line until the test finishes it or the line
    // fails. The second argument marks it as long.
    explicit HeldOperation(bool keepsAuto)
        : ScriptedOperation([](ScriptedOperation&) {}, true)
        , keepsAuto(keepsAuto) {}
    // Settles whether auto mode goes on during the operation; the other three polls stop either
    // way.
    bool keepsAutoMode() const override { return keepsAuto; }

private:
    bool keepsAuto;
};

struct LongOperationCase {
    // Becomes part of the test's name, for which GoogleTest takes letters and digits without
    // spaces, no two alike.
    const char* name;
    bool keepsAutoMode;
    bool lineFails; // the line is lost while the operation holds it
    PollsOn whileRunning;
    PollsOn afterwards;
};

class FollowsLongOperations : public ::testing::TestWithParam<LongOperationCase> {};

TEST_P(FollowsLongOperations, PollsStopForItAndTheStatusPollComesBack) {
    const LongOperationCase& c = GetParam();
    ScannerFixture f;
    // With the four polls on at the start, one that is missing from an expected set was stopped
    // and not merely never started.
    setPolls(f.scanner.polls(), {.status = true, .search = true, .idSearch = true, .autoMode = true});
    // The session owns the operation after submit. This pointer is kept for finishing it, and is
    // not used where the line fails.
    auto* op = new HeldOperation(c.keepsAutoMode);
    f.session.submit(std::unique_ptr<Operation>(op));
    // Nothing waits between submit and this check, so the polls must have stopped by the time
    // submit returns.
    EXPECT_EQ(pollsOn(f.scanner.polls()), c.whileRunning);
    if (c.lineFails)
        emit f.port->failed(QStringLiteral("the device was removed"));
    else
        op->finish();
    EXPECT_EQ(pollsOn(f.scanner.polls()), c.afterwards);
}

// Traced for KeepsAutoMode: four polls on, auto mode alone while the operation runs, then auto
// mode and the status poll. The two searches stay off in each case, and after a lost line the
// status poll stays off as well.
INSTANTIATE_TEST_SUITE_P(
    Scanner, FollowsLongOperations,
    ::testing::Values(
        LongOperationCase{"StopsAutoMode", false, false, {}, {.status = true}},
        LongOperationCase{
            "KeepsAutoMode", true, false, {.autoMode = true}, {.status = true, .autoMode = true}},
        LongOperationCase{"LineLost", false, true, {}, {}}),
    [](const ::testing::TestParamInfo<LongOperationCase>& info) { return std::string(info.param.name); });
