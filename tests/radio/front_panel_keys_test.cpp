/*
 * Tests what a front panel key does to the bytes sent, the running polls and the display. Function
 * keys finish within the call, so a table compares the state right after a press with the state
 * before it plus the expected changes. Numeric bank keys take longer: each sends its key and the
 * question SB, waits for the answer and redraws the bank indicators from it, while further bank
 * keys queue behind it. Those tests must let the event loop finish the work before they look at
 * the result.
 */
#include "panel_fixture.h"
#include "radio/front_panel_keys.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

// Gives a function key the same signature as free functions such as unlockAllChannels, so that one
// table can hold both.
std::function<void(Scanner&)> key(FunctionKey k) {
    return [k](Scanner& scanner) { pressFunctionKey(scanner, k); };
}

// For keys that touch no field beyond the mode and the indicator. The test calls this function for
// each row, and an empty std::function would throw.
void unchanged(DisplayState&) {}

// TRUNK clears three fields and puts its title where the bank name stands; the mode panel gets a
// separate text in capitals.
void trunkDisplay(DisplayState& s) {
    s.bankNameHeading.clear();
    s.description.clear();
    s.channel.clear();
    s.bankName = QStringLiteral("Trunk Mode");
}

// One key press with the state around it. Polls and indicator are given both before and after
// because much of the behaviour lies in what a key leaves alone: SEARCH pressed with the search
// poll and auto mode on starts the status poll and stops auto mode, but the search poll goes on.
// SCAN is different, since it stops both kinds of search and keeps auto mode as it was.
struct KeyCase {
    const char* name;
    std::function<void(Scanner&)> press;
    PollsOn before;
    AutoIndicator indicatorBefore;
    // Everything the port must have received, with returns; empty when the key sends nothing, as
    // with LIMIT.
    QByteArray wire;
    QString mode; // the mode panel after the key
    PollsOn after;
    AutoIndicator indicatorAfter;
    std::function<void(DisplayState&)> fields; // the other display fields the key changes
};

// Expected by the rows whose key leaves the mode panel as it was.
const QString Searching = QStringLiteral("Search Mode");
// Starting from Default shows whether a key wrote the indicator at all. MANUAL turns it White even
// with auto mode already off, while SCAN leaves it at Default.
constexpr AutoIndicator Untouched = AutoIndicator::Default;
constexpr AutoIndicator Red = AutoIndicator::On;
constexpr AutoIndicator White = AutoIndicator::Off;

// PollsOn are {status, search, ID search, auto}.
const KeyCase keyCases[] = {
    {"SCAN during a manual search",
     key(FunctionKey::Scan),
     {false, true, false, true},
     Red,
     "KEY00\r",
     "SCANNING",
     {true, false, false, true},
     Red,
     unchanged},
    {"SCAN during an ID search",
     key(FunctionKey::Scan),
     {false, false, true, false},
     Untouched,
     "KEY00\r",
     "SCANNING",
     {true, false, false, false},
     Untouched,
     unchanged},
    {"MANUAL leaves a running search poll and stops auto mode",
     key(FunctionKey::Manual),
     {true, true, false, true},
     Red,
     "KEY01\r",
     "MANUAL",
     {true, true, false, false},
     White,
     unchanged},
    {"MANUAL with auto mode already off",
     key(FunctionKey::Manual),
     {true, false, false, false},
     Untouched,
     "KEY01\r",
     "MANUAL",
     {true, false, false, false},
     White,
     unchanged},
    {"HOLD with auto mode already off",
     key(FunctionKey::Hold),
     {false, false, true, false},
     Untouched,
     "KEY07\r",
     "HOLD",
     {false, false, true, false},
     White,
     unchanged},
    {"SEARCH turns the status poll on, not the search poll",
     key(FunctionKey::Search),
     {false, false, true, false},
     Untouched,
     "KEY09\r",
     "SEARCH MODE",
     {true, false, false, false},
     White,
     unchanged},
    {"SEARCH leaves a running search poll and stops auto mode",
     key(FunctionKey::Search),
     {false, true, false, true},
     Red,
     "KEY09\r",
     "SEARCH MODE",
     {true, true, false, false},
     White,
     unchanged},
    {"SVC with auto mode already off keeps the mode panel",
     key(FunctionKey::Service),
     {false, true, false, false},
     Untouched,
     "KEY10\r",
     Searching,
     {false, true, false, false},
     White,
     unchanged},
    {"TRUNK changes no poll",
     key(FunctionKey::Trunk),
     {true, true, false, true},
     Red,
     "KEY13\r",
     "TRUNK MODE",
     {true, true, false, true},
     Red,
     trunkDisplay},
    {"SPEED",
     key(FunctionKey::Speed),
     {false, true, true, true},
     Red,
     "KEY05\r",
     Searching,
     {false, true, true, true},
     Red,
     unchanged},
    {"DATA",
     key(FunctionKey::Data),
     {true, false, false, false},
     Red,
     "KEY11\r",
     Searching,
     {true, false, false, false},
     Red,
     unchanged},
    {"SKIP",
     key(FunctionKey::Skip),
     {true, true, false, false},
     Red,
     "KEY06\r",
     Searching,
     {true, true, false, false},
     Red,
     unchanged},
    {"DELAY",
     key(FunctionKey::Delay),
     {true, false, true, false},
     Red,
     "KEY12\r",
     Searching,
     {true, false, true, false},
     Red,
     unchanged},
    {"SHIFT",
     key(FunctionKey::Shift),
     {false, false, false, true},
     Red,
     "KEY14\r",
     Searching,
     {false, false, false, true},
     Red,
     unchanged},
    {"LIMIT does nothing",
     key(FunctionKey::Limit),
     {false, true, true, true},
     Red,
     "",
     Searching,
     {false, true, true, true},
     Red,
     unchanged},
    {"the . key",
     key(FunctionKey::Point),
     {true, true, false, false},
     Red,
     "KEY03\r",
     Searching,
     {true, true, false, false},
     Red,
     unchanged},
    {"the E key",
     key(FunctionKey::Enter),
     {true, true, false, false},
     Red,
     "KEY04\r",
     Searching,
     {true, true, false, false},
     Red,
     unchanged},
    {"Unlock All Channels",
     unlockAllChannels,
     {false, true, false, true},
     Red,
     "LOF\r",
     Searching,
     {false, true, false, true},
     Red,
     unchanged},
};

} // namespace

TEST(FunctionKeys, SendTheKeyAndSetModePollsAndDisplay) {
    for (const KeyCase& c : keyCases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each row keeps the bytes and polls of one key out of the next row.
        PanelFixture f;
        f.setPolls(c.before);
        const DisplayState before = PanelFixture::busyDisplay(c.indicatorBefore);
        f.show(before);

        // No event loop runs between the press and the checks, so a function key has to do all its
        // work inside this call.
        c.press(f.scanner);

        EXPECT_EQ(f.port->written(), c.wire);
        EXPECT_EQ(f.polls(), c.after);
        // Starting from a copy of the old display makes the comparison fail also when a key
        // changes a field that its row does not mention.
        DisplayState expected = before;
        expected.mode = c.mode;
        expected.autoIndicator = c.indicatorAfter;
        c.fields(expected);
        EXPECT_EQ(f.scanner.display(), expected);
    }
}

namespace {

// Goes through all the banks, so an indicator lit by mistake fails just like one that stayed dark.
// A lit indicator holds its own bank number as text and a dark one is empty.
void expectLit(const DisplayState& shown, const QList<int>& lit) {
    for (int bank = 1; bank <= DisplayState::Banks; ++bank)
        EXPECT_EQ(shown.bankIndicators[bank], lit.contains(bank) ? QString::number(bank) : QString())
            << "bank " << bank;
}

} // namespace

// The letters count from character 6, so "SB   BDT" lights 2, 4 and 20. A missing answer, or one
// that comes after the wait, blanks the whole row, so indicators from before the key are not left
// standing as if they were current.
TEST(BankKeys, RedrawTheIndicatorsFromTheAnswerToSB) {
    struct Case {
        const char* name;
        QByteArray answer;
        int delayMs; // how long the answer takes; the settle is 20 ms
        QList<int> lit;
    };
    const Case cases[] = {
        {"banks from character 6 on", "xxxxxACT", 0, {1, 3, 20}},
        {"the radio's bank reply", "SB   BDT\r", 5, {2, 4, 20}},
        {"no answer blanks all 20", "", 0, {}},
        {"an answer after the wait counts for nothing", "SB   ACT\r", 60000, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PanelFixture f;
        // Queued answers arrive later through the event loop; 60000 ms puts one far beyond the
        // wait.
        f.port->setDelivery(FakeSerialPort::Delivery::Queued, c.delayMs);
        f.port->setResponder([&c](const QByteArray& command) { return command == "SB" ? c.answer : ""; });
        f.setPolls({true, true, true, false});
        const DisplayState before = PanelFixture::busyDisplay();
        f.show(before);

        pressBankKey(f.scanner, 5);
        // The press returns before the answer has been read, so the display can be judged only
        // after this.
        ASSERT_TRUE(f.finishOperations());

        EXPECT_EQ(f.port->written(), "KEY02 5\rSB\r");
        expectLit(f.scanner.display(), c.lit);
        DisplayState others = f.scanner.display();
        // With the old indicators put back, the two displays are equal only if the key changed
        // nothing else.
        others.bankIndicators = before.bankIndicators;
        EXPECT_EQ(others, before) << "only the indicators change";
        EXPECT_EQ(f.polls(), (PollsOn{true, true, true, false})) << "the status poll is on again";
    }
}

// Both early texts hold bank letters from character 6 on: the injected one would light 2, 4, 5, 6
// and 7, and the reply to KEY02 would light 8 to 13. Input therefore has to be cleared after the
// key is sent and before SB asks, or these letters would mix with the real answer.
TEST(BankKeys, DiscardWhatArrivedBeforeSB) {
    PanelFixture f;
    f.port->inject("SB   BDEFG\r");
    f.port->setResponder([](const QByteArray& command) -> QByteArray {
        if (command == "SB")
            return "SB   ACT\r";
        return "KEY02 answer HIJKLM\r";
    });

    pressBankKey(f.scanner, 0);
    ASSERT_TRUE(f.finishOperations());

    EXPECT_EQ(f.port->written(), "KEY02 0\rSB\r");
    expectLit(f.scanner.display(), {1, 3, 20});
}

TEST(BankKeys, AKeyClickedDuringTheWaitRunsAfterTheFirstHasReadItsAnswer) {
    PanelFixture f;
    // The first answer is still on its way when the second key is clicked.
    f.port->setDelivery(FakeSerialPort::Delivery::Queued, 5);
    int asked = 0;
    // The two SB questions get different answers, so a key that read the other's reply would show
    // up in the drawn lists.
    f.port->setResponder([&asked](const QByteArray& command) -> QByteArray {
        if (command != "SB")
            return {};
        return ++asked == 1 ? "SB   A\r" : "SB   BC\r";
    });
    QList<QList<int>> drawn; // the indicators after each read
    // Displays with no indicator lit are not recorded, so the list holds just the results of reads
    // that found banks.
    QObject::connect(&f.scanner, &Scanner::displayChanged, [&] {
        QList<int> lit;
        for (int bank = 1; bank <= DisplayState::Banks; ++bank)
            if (!f.scanner.display().bankIndicators[bank].isEmpty())
                lit << bank;
        if (!lit.isEmpty())
            drawn << lit;
    });
    pressBankKey(f.scanner, 5);
    // A zero timer fires from the event loop, which puts the second press in the middle of the
    // first key's wait.
    QTimer::singleShot(0, &f.scanner, [&f] { pressBankKey(f.scanner, 7); });
    ASSERT_TRUE(f.finishOperations());

    // KEY02 7 comes after the first SB and not between the two commands of the first key, because
    // the second key sends nothing while it waits its turn.
    EXPECT_EQ(f.port->written(), "KEY02 5\rSB\rKEY02 7\rSB\r");
    EXPECT_EQ(drawn, (QList<QList<int>>{{1}, {2, 3}})) << "each key reads its own answer only";
    expectLit(f.scanner.display(), {2, 3});
    EXPECT_TRUE(f.scanner.polls().status.isActive());
}

TEST(BankKeys, AScannerRemovedDuringTheWaitCancelsTheKeys) {
    Database database{QStringLiteral("/nonexistent")};
    auto* port = new FakeSerialPort;
    // Built by hand because the scanner has to go while its session lives on. The session owns the
    // port, so port stays valid for the checks at the end.
    RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{.bankSettleMs = 20}};
    session.open({.port = 1, .baud = 9600});
    auto* scanner = new Scanner(session, database);
    pressBankKey(*scanner, 1);
    // The first key has already sent its two commands and waits for the answer, so this one is
    // queued.
    pressBankKey(*scanner, 2);
    ASSERT_TRUE(session.isBusy());

    delete scanner;

    // Deleting the scanner has to end the running wait and drop the queued key, or the session
    // would stay busy for an owner that no longer exists.
    EXPECT_FALSE(session.isBusy());
    QTest::qWait(40); // past the settle: nothing may fire on the gone scanner
    EXPECT_EQ(port->written(), "KEY02 1\rSB\r") << "the waiting key went with its scanner";
}

// The command carries the letters A to T for the 20 banks. No question follows it and no answer is
// awaited, so the checks can come straight after the call and the polls are not disturbed.
TEST(BankKeys, TurnOnAllBanksOnlySends) {
    PanelFixture f;
    f.setPolls({false, true, false, true});
    const DisplayState before = PanelFixture::busyDisplay();
    f.show(before);

    turnOnAllBanks(f.scanner);

    EXPECT_EQ(f.port->written(), "SB ABCDEFGHIJKLMNOPQRST\r");
    EXPECT_EQ(f.scanner.display(), before) << "the indicators wait for the next numeric key";
    EXPECT_EQ(f.polls(), (PollsOn{false, true, false, true}));
}

// The digits run from 0 to 9, and the test takes the nearest value on either side. Such a call
// must return before it sends or queues anything, which is why the polls and the display are
// compared at once.
TEST(BankKeys, ADigitWithoutAKeyDoesNothing) {
    PanelFixture f;
    f.setPolls({true, false, false, false});
    const DisplayState before = PanelFixture::busyDisplay();
    f.show(before);

    for (int digit : {-1, 10})
        pressBankKey(f.scanner, digit);

    EXPECT_EQ(f.port->written(), "");
    EXPECT_EQ(f.scanner.display(), before);
    EXPECT_EQ(f.polls(), (PollsOn{true, false, false, false}));
}
