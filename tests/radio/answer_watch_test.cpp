/*
 * Checks when the watch says that the radio answers, does not answer or has lost its line. The
 * bank question of the start gives the first state; after that, silence while the status poll runs
 * makes the watch ask "MA", and its unanswered question changes the state. The tests drive this
 * through a fake port, with real timers set to short limits and waits that run the event loop.
 */
#include "radio/answer_watch.h"

#include "panel_fixture.h"
#include "radio/start_up.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// Port and speed are those of the fixture, so both texts have to change together with it.
const QString NotAnswering = "Radio: not answering on /dev/fake1 at 9600";
const QString Hint =
    "Check that the radio is in remote mode (hold its Remote button for 2 seconds), that the "
    "cable is plugged in, and that the port (/dev/fake1) and speed on the SetUp page are the "
    "radio's.";

struct Watched : PanelFixture {
    // Declared in the derived struct, so it is built after the scanner it refers to and destroyed
    // before it.
    AnswerWatch watch{scanner};

    // Short limits keep the tests quick; each wait below allows 10 seconds, so a slow machine does
    // not fail them.
    Watched() { session.setTimings({.replyLimitMs = 50, .silenceLimitMs = 100}); }

    // The start's questions, answered or not; true once the bank read is over.
    bool start(const QByteArray& bankAnswer) {
        // bankAnswer is copied into the responder, which stays on the port after start has
        // returned. It sees the command without its return, while written() holds "SB\r". Commands
        // other than "SB" get no answer.
        port->setResponder(
            [bankAnswer](const QByteArray& command) { return command == "SB" ? bankAnswer : QByteArray(); });
        bool over = false;
        sendOpeningCommands(scanner);
        readOpeningBanks(scanner, [this, &over](bool answered) {
            // The watch is told first, so its state is settled by the time the wait ends.
            watch.openingRead(answered);
            over = true;
        });
        return QTest::qWaitFor([&over] { return over; }, 10000);
    }
};

TEST(AnswerWatch, TheStartsBankQuestionDecides) {
    const struct {
        QByteArray bankAnswer;
        AnswerWatch::State state;
        QString text;
        QString hint;
    } cases[] = {
        {"SB   ACT\r", AnswerWatch::State::Answering, "Radio: answering", ""},
        // "NG" to something before is read past: the bank question is not asked again.
        {"NG\rSB   ACT\r", AnswerWatch::State::Answering, "Radio: answering", ""},
        {"", AnswerWatch::State::NotAnswering, NotAnswering, Hint},
    };
    for (const auto& c : cases) {
        Watched radio;
        EXPECT_EQ(radio.watch.text(), "");
        ASSERT_TRUE(radio.start(c.bankAnswer));
        // Also holds for the silent radio: the question is not repeated when no answer comes.
        EXPECT_EQ(radio.port->written().count("SB\r"), 1);
        EXPECT_EQ(radio.watch.state(), c.state) << c.bankAnswer.toStdString();
        EXPECT_EQ(radio.watch.text(), c.text);
        EXPECT_EQ(radio.watch.hint(), c.hint);
    }
}

// A radio held in MANUAL sends nothing on its own: after the silence limit the watch asks "MA" once, and
// only silence to that question is not answering.
TEST(AnswerWatch, SilenceIsOnlyNotAnsweringWhenTheRadioLeavesItsQuestionUnanswered) {
    const struct {
        const char* name;
        QByteArray answerToMA; // "" : the radio says nothing
        AnswerWatch::State state;
        QString text;
    } cases[] = {
        {"a held radio answers the question", "C012  04625925 TF DFDF\r", AnswerWatch::State::Answering,
         "Radio: answering"},
        {"a silent radio", "", AnswerWatch::State::NotAnswering, NotAnswering},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Watched radio;
        ASSERT_TRUE(radio.start("SB   A\r"));
        ASSERT_TRUE(radio.watch.answering());
        // Replaces the responder of the start, so from here on "MA" is the one command that may be
        // answered.
        radio.port->setResponder(
            [&c](const QByteArray& command) { return command == "MA" ? c.answerToMA : ""; });
        // Drops the opening commands, so that the startsWith below sees what is sent after this
        // point.
        radio.port->clearWritten();
        QSignalSpy changes(&radio.watch, &AnswerWatch::changed);
        QSignalSpy questions(const_cast<QTimer*>(&radio.watch.questionTimer()), &QTimer::timeout);
        // The watch takes silence for a sign only while this poll runs.
        radio.scanner.polls().status.start();
        // The reports stop; the watch asks once the silence limit has passed.
        ASSERT_TRUE(QTest::qWaitFor([&] { return radio.port->written().startsWith("MA\r"); }, 10000));
        // Each case waits for its own end: the silent radio until the state changes, the answering
        // one until a second "MA", which proves that the first question was settled and a new
        // silence counted.
        if (c.answerToMA.isEmpty())
            ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.watch.answering(); }, 10000));
        else
            ASSERT_TRUE(QTest::qWaitFor([&] { return radio.port->written().count("MA\r") >= 2; }, 10000))
                << "asked again after the next silence";
        EXPECT_EQ(radio.watch.state(), c.state);
        EXPECT_EQ(radio.watch.text(), c.text);
        // One change for the silent radio, none for the other: an answer to "MA" keeps the state
        // and must not be signalled.
        EXPECT_EQ(changes.size(), c.answerToMA.isEmpty() ? 1 : 0);
        EXPECT_EQ(questions.size(), c.answerToMA.isEmpty() ? 1 : 0) << "an answer ends the question's wait";
    }
}

TEST(AnswerWatch, AnythingFromTheRadioAndItAnswersAgain) {
    Watched radio;
    ASSERT_TRUE(radio.start("SB   A\r"));
    radio.scanner.polls().status.start();
    // The responder left by start answers "SB" alone, so "MA" meets silence and the state changes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.watch.answering(); }, 10000));
    EXPECT_EQ(radio.watch.text(), NotAnswering);
    radio.port->inject("C001  04625925 TF DFDF\r");
    // Checked without a wait: the injected report reaches the watch before inject returns.
    EXPECT_EQ(radio.watch.text(), "Radio: answering");
}

TEST(AnswerWatch, SilenceWithoutTheStatusPollIsNoSign) {
    Watched radio;
    ASSERT_TRUE(radio.start("SB   A\r"));
    radio.scanner.polls().status.stop();
    // Another poll runs in its place, so the watch sees a radio in use whose silence means
    // nothing.
    radio.scanner.polls().search.start();
    QSignalSpy ticks(const_cast<QTimer*>(&radio.watch.silenceTimer()), &QTimer::timeout);
    // Two timeouts show that the timer was started again after the first one found nothing to ask.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 10000));
    EXPECT_TRUE(radio.watch.answering());
    EXPECT_TRUE(radio.watch.silenceTimer().isActive()) << "it looks again later";
}

TEST(AnswerWatch, ALostLineIsSaidAsSuchAndApplyStartsAfresh) {
    Watched radio;
    ASSERT_TRUE(radio.start("SB   A\r"));
    radio.port->breakLine("the device was removed");
    // A broken line has its own state, apart from a radio that is merely silent, and its hint
    // carries the port's reason.
    EXPECT_EQ(radio.watch.state(), AnswerWatch::State::LineLost);
    EXPECT_EQ(radio.watch.text(), "Radio: line lost");
    EXPECT_EQ(radio.watch.hint(), "The radio's serial line (/dev/fake1) was lost: the device was removed.");
    // With the line gone there is no silence left to measure.
    EXPECT_FALSE(radio.watch.silenceTimer().isActive());
    radio.watch.restart();
    // Unknown has an empty text, as before the first start, until a new bank read decides.
    EXPECT_EQ(radio.watch.state(), AnswerWatch::State::Unknown);
    EXPECT_EQ(radio.watch.text(), "");
}

} // namespace
} // namespace scanwright
