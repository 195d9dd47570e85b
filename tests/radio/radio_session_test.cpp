/*
 * Plays keys, operations, cancels, timers and line faults against a session on a fake serial port
 * and compares what came of them. A table drives the main test: a case's action queues work on a
 * new fixture, the events run until the operations have ended, and then the bytes written, the
 * endings in their order, the raw replies and the state of the polls are compared. The tests after
 * it look at single rules, such as how many bytes the port waits for and when a long operation is
 * announced.
 */
#include "radio/radio_session.h"

#include "link/scanner_link.h"
#include "panel_fixture.h"
#include "radio/front_panel_keys.h"
#include "radio/tuning.h"
#include "support/scripted_operation.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

const QByteArray ChannelAnswer = "C012  04625925 TF DFDF PF A MANU \r";

ScriptedOperation::Steps exchanging(const Exchange& exchange) {
    return ScriptedOperation::exchanging(exchange);
}

// The limit of a minute keeps the timeout out of the cases that leave this unanswered, so a
// cancel, a lost line or a reopening ends the exchange. The case about timeouts copies it and
// shortens the limit.
const Exchange AskChannel{.command = "MA012",
                          .form = ChannelAnswers,
                          .policy = {.answer = AnswerShape::ChannelReply},
                          .limitMs = 60000};

struct Session : PanelFixture {
    QStringList outcomes; // "name: kind text", in the order the operations ended
    QStringList replies;

    // The handler is connected before the session takes the operation over, so an ending reported
    // inside the session's submit is recorded too. The pointer returned does not own the
    // operation.
    Operation* submit(const QString& name, ScriptedOperation::Steps steps, bool isLong = false) {
        auto op = std::make_unique<ScriptedOperation>(std::move(steps), isLong);
        QObject::connect(op.get(), &Operation::finished, [this, name, raw = op.get()](const Outcome& o) {
            // Picked by the numeric value of the outcome's kind, so the order of these names has
            // to follow the enumeration.
            static const char* kinds[] = {"done", "cancelled", "timed out", "line lost"};
            outcomes << name + ": " + kinds[static_cast<int>(o.kind)] +
                            (o.text.isEmpty() ? "" : " " + o.text);
            if (raw->reply != "<none>")
                replies << name + ": " + QString::fromLatin1(raw->reply);
        });
        return session.submit(std::move(op));
    }
};

struct Interleaving {
    const char* name;
    std::function<void(Session&)> act; // what the user and the timers do; events run after it
    QByteArray wire;
    QStringList outcomes;
    QStringList replies;
    PollsOn polls;
    int skippedPolls;
};

const Interleaving interleavings[] = {
    {"a key clicked during a bank key's wait runs after it; each reads only its own answer",
     [](Session& s) {
         s.port->setResponder([](const QByteArray& c) -> QByteArray {
             if (c == "SB")
                 return "SB   AC\r";
             return c == "MA012" ? ChannelAnswer : "";
         });
         // The four requests follow one another without a wait, so the later three have to queue
         // behind the bank key. The wire shows their order kept, with 46.6100 sent as the eight
         // digits 00466100.
         pressBankKey(s.scanner, 5);
         pressFunctionKey(s.scanner, FunctionKey::Scan);
         tuneFrequency(s.scanner, "46.6100");
         s.submit("channel", exchanging(AskChannel));
     },
     "KEY02 5\rSB\rKEY00\rKEY01\rRF00466100\rMA012\r",
     {"channel: done"},
     {"channel: " + QString::fromLatin1(ChannelAnswer)},
     {true, false, false, false},
     0},
    {"a poll tick during an operation is skipped, not stored up",
     [](Session& s) {
         s.port->setResponder(
             [](const QByteArray& c) { return c == "MA012" ? ChannelAnswer : QByteArray(); });
         s.port->setDelivery(FakeSerialPort::Delivery::Queued, 5);
         s.submit("channel", exchanging(AskChannel));
         s.scanner.pollStatus();
         s.scanner.pollStatus();
     },
     "MA012\r",
     {"channel: done"},
     {"channel: " + QString::fromLatin1(ChannelAnswer)},
     {false, false, false, false},
     2},
    {"cancel in the middle of an exchange: the next one gets the line",
     [](Session& s) {
         Operation* first = s.submit("first", exchanging(AskChannel));
         s.submit("second", exchanging({.command = "SB", .until = Exchange::Until::Settle, .limitMs = 5}));
         // The zero timer fires once events run, when MA012 is already out. With the operation as
         // its context, the call is dropped should the operation be gone by then.
         QTimer::singleShot(0, first, [first] { first->cancel(); });
     },
     "MA012\rSB\r",
     {"first: cancelled Cancelled.", "second: done"},
     {"second: "},
     {false, false, false, false},
     0},
    {"no answer: asked again, then timed out naming the command and the wait",
     [](Session& s) {
         Exchange ask = AskChannel;
         // The 20 ms appear in the message as 0.02 s, and the three tries as MA012 three times on
         // the wire.
         ask.limitMs = 20;
         ask.tries = 3;
         s.port->inject("C01"); // a piece that never grows to a reply
         s.submit("channel", exchanging(ask));
     },
     "MA012\rMA012\rMA012\r",
     {"channel: timed out The radio did not answer \"MA012\" within 0.02 s, asked 3 times."},
     {},
     {false, false, false, false},
     0},
    {"an answer in pieces is read once whole",
     [](Session& s) {
         s.submit("channel", exchanging(AskChannel));
         // The first 20 bytes end after the first DF; the other 14 follow later with a ready
         // marker behind them. The recorded reply stops at its carriage return, without the
         // marker.
         QTimer::singleShot(0, s.port, [p = s.port] { p->inject(ChannelAnswer.left(20)); });
         QTimer::singleShot(5, s.port, [p = s.port] { p->inject(ChannelAnswer.mid(20) + "+\r"); });
     },
     "MA012\r",
     {"channel: done"},
     {"channel: " + QString::fromLatin1(ChannelAnswer)},
     {false, false, false, false},
     0},
    {"the line lost mid-exchange ends that operation and the waiting ones; polls stop",
     [](Session& s) {
         s.setPolls({true, true, true, true});
         s.submit("first", exchanging(AskChannel));
         s.submit("second", exchanging(AskChannel));
         // The waiting operation ends before the one that holds the line, so "second" comes first
         // in the outcomes, and its command never reaches the wire.
         QTimer::singleShot(0, s.port, [p = s.port] { p->breakLine("the device was removed"); });
     },
     "MA012\r",
     {"second: line lost The radio's serial line (/dev/fake1) was lost: the device was removed.",
      "first: line lost The radio's serial line (/dev/fake1) was lost: the device was removed."},
     {},
     {false, false, false, false},
     0},
    {"after the line is lost nothing is sent and polls skip",
     [](Session& s) {
         s.port->breakLine("the device was removed");
         pressFunctionKey(s.scanner, FunctionKey::Hold);
         s.submit("channel", exchanging(AskChannel));
         s.scanner.pollStatus();
     },
     "",
     {"channel: line lost Nothing was sent: the radio's serial line (/dev/fake1) is not open."},
     {},
     {false, false, false, false},
     1},
    {"opening the line again (Apply) cancels what held it and what waited",
     [](Session& s) {
         s.submit("first", exchanging(AskChannel));
         s.submit("second", exchanging(AskChannel));
         QTimer::singleShot(0, &s.session, [&s] {
             // Closing on request ends both operations as cancelled, the waiting one first, and
             // not as a lost line.
             s.session.close();
             s.session.reopen();
             s.submit("after", exchanging({.command = "SB", .until = Exchange::Until::Settle, .limitMs = 1}));
         });
     },
     "MA012\rSB\r",
     {"second: cancelled Cancelled.", "first: cancelled Cancelled.", "after: done"},
     {"after: "},
     {false, false, false, false},
     0},
};

} // namespace

TEST(RadioSession, RunsOneOperationAtATime) {
    for (const Interleaving& c : interleavings) {
        SCOPED_TRACE(c.name);
        Session s;
        c.act(s);
        // This assertion returns from the test, so a case that does not finish also keeps the
        // cases after it from running.
        ASSERT_TRUE(s.finishOperations());
        EXPECT_EQ(s.port->written(), c.wire);
        EXPECT_EQ(s.outcomes, c.outcomes);
        EXPECT_EQ(s.replies, c.replies);
        EXPECT_EQ(s.polls(), c.polls);
        EXPECT_EQ(s.session.skippedPolls(), c.skippedPolls);
    }
}

// The bank answer names its banks by letter from character 6, so AC lights 1 and 3. The mode is
// still empty before events run, which shows that the second key waited.
TEST(RadioSession, TheBankKeyReadsItsOwnAnswerWhenAKeyWaitsBehindIt) {
    Session s;
    s.port->setResponder([](const QByteArray& c) -> QByteArray { return c == "SB" ? "SB   AC\r" : ""; });
    pressBankKey(s.scanner, 5);
    pressFunctionKey(s.scanner, FunctionKey::Trunk);
    EXPECT_EQ(s.scanner.display().mode, "") << "the key's effects come when it runs";
    ASSERT_TRUE(s.finishOperations());
    EXPECT_EQ(s.scanner.display().bankIndicators[1], "1");
    EXPECT_EQ(s.scanner.display().bankIndicators[3], "3");
    EXPECT_EQ(s.scanner.display().mode, "TRUNK MODE");
}

TEST(RadioSession, SaysOnceThatTheLineWasLost) {
    Session s;
    QSignalSpy lost(&s.session, &RadioSession::lineLost);
    s.port->breakLine("the device was removed");
    s.port->breakLine("the device was removed");
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost.at(0).at(0).toString(),
              "The radio's serial line (/dev/fake1) was lost: the device was removed.");
    EXPECT_EQ(s.scanner.display().autoIndicator, AutoIndicator::Off) << "auto mode stopped with the polls";

    // Opening again arms the report once more: the count goes from 1 to 2 although the cause has
    // the same text.
    ASSERT_TRUE(s.session.reopen());
    s.port->breakLine("the device was removed");
    EXPECT_EQ(lost.size(), 2) << "a line opened again can be lost again";
}

// Idle, only the polls read, on their ticks: the line wakes the program once a whole channel reply can
// be there. Half an answer, or an operation waiting on the radio, wants every piece.
TEST(RadioSession, AsksTheLineToWakeItForWholeRepliesOnlyWhileIdle) {
    Session s;
    // 34 is the length of a whole channel reply with its carriage return, as in ChannelAnswer.
    EXPECT_EQ(s.port->wakeAfter(), 34) << "open and idle";
    s.port->inject("C012  0462");
    EXPECT_EQ(s.port->wakeAfter(), 1) << "half a reply has come";
    s.session.clearInput();
    EXPECT_EQ(s.port->wakeAfter(), 34);
    Operation* transfer = s.submit(
        "long", [](ScriptedOperation& op) { op.pause(60000, [&op] { op.finish(); }); }, true);
    EXPECT_EQ(s.port->wakeAfter(), 1) << "an operation holds the line";
    transfer->cancel();
    EXPECT_EQ(s.port->wakeAfter(), 34) << "idle again";
}

// The short operation gets no answer and keeps the line, so the long one is cancelled while still
// waiting. The signal comes when it joins the queue and again when it leaves, not when it starts.
TEST(RadioSession, TellsTheWindowWhileALongOperationHoldsOrAwaitsTheLine) {
    Session s;
    QSignalSpy changed(&s.session, &RadioSession::longOperationChanged);
    s.submit("short", exchanging(AskChannel));
    Operation* transfer = s.submit(
        "long", [](ScriptedOperation& op) { op.pause(60000, [&op] { op.finish(); }); }, true);
    EXPECT_TRUE(s.session.isLongBusy());
    transfer->cancel();
    EXPECT_FALSE(s.session.isLongBusy());
    ASSERT_EQ(changed.size(), 2);
    EXPECT_TRUE(changed.at(0).at(0).toBool());
    EXPECT_FALSE(changed.at(1).at(0).toBool());
    EXPECT_EQ(s.outcomes, QStringList({"long: cancelled Cancelled."}))
        << "a waiting operation ends unstarted";
    // Ends the short operation while the fixture's lists still exist. Its handler appends to them,
    // and they are destroyed before the session in the base, so an ending reported during teardown
    // would write into dead lists.
    s.session.cancelAll();
}
