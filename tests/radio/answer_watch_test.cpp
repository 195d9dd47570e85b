#include "radio/answer_watch.h"

#include "panel_fixture.h"
#include "radio/start_up.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

const QString NotAnswering = "Radio: not answering on /dev/fake1 at 9600";
const QString Hint =
    "Check that the radio is in remote mode (hold its Remote button for 2 seconds), that the "
    "cable is plugged in, and that the port (/dev/fake1) and speed on the SetUp page are the "
    "radio's.";

struct Watched : PanelFixture {
    AnswerWatch watch{scanner};

    Watched() { session.setTimings({.replyLimitMs = 50, .silenceLimitMs = 100}); }

    // The start's questions, answered or not; true once the bank read is over.
    bool start(const QByteArray& bankAnswer) {
        port->setResponder(
            [bankAnswer](const QByteArray& command) { return command == "SB" ? bankAnswer : QByteArray(); });
        bool over = false;
        sendOpeningCommands(scanner);
        readOpeningBanks(scanner, [this, &over](bool answered) {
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
        {"", AnswerWatch::State::NotAnswering, NotAnswering, Hint},
    };
    for (const auto& c : cases) {
        Watched radio;
        EXPECT_EQ(radio.watch.text(), "");
        ASSERT_TRUE(radio.start(c.bankAnswer));
        EXPECT_EQ(radio.watch.state(), c.state) << c.bankAnswer.toStdString();
        EXPECT_EQ(radio.watch.text(), c.text);
        EXPECT_EQ(radio.watch.hint(), c.hint);
    }
}

TEST(AnswerWatch, SilenceWhileTheStatusPollRunsIsNotAnswering) {
    Watched radio;
    ASSERT_TRUE(radio.start("SB   A\r"));
    ASSERT_TRUE(radio.watch.answering());
    QSignalSpy changes(&radio.watch, &AnswerWatch::changed);
    radio.scanner.polls().status.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !radio.watch.answering(); }, 10000));
    EXPECT_EQ(radio.watch.text(), NotAnswering);
    EXPECT_EQ(changes.size(), 1);
    // Anything from the radio, read or not, and it answers again.
    radio.port->inject("C001  04625925 TF DFDF\r");
    EXPECT_EQ(radio.watch.text(), "Radio: answering");
    EXPECT_EQ(changes.size(), 2);
}

TEST(AnswerWatch, SilenceWithoutTheStatusPollIsNoSign) {
    Watched radio;
    ASSERT_TRUE(radio.start("SB   A\r"));
    radio.scanner.polls().status.stop();
    radio.scanner.polls().search.start();
    QSignalSpy ticks(const_cast<QTimer*>(&radio.watch.silenceTimer()), &QTimer::timeout);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.size() >= 2; }, 10000));
    EXPECT_TRUE(radio.watch.answering());
    EXPECT_TRUE(radio.watch.silenceTimer().isActive()) << "it looks again later";
}

TEST(AnswerWatch, ALostLineIsNotAnsweringAndApplyStartsAfresh) {
    Watched radio;
    ASSERT_TRUE(radio.start("SB   A\r"));
    radio.port->breakLine("the device was removed");
    EXPECT_EQ(radio.watch.state(), AnswerWatch::State::NotAnswering);
    EXPECT_FALSE(radio.watch.silenceTimer().isActive());
    radio.watch.restart();
    EXPECT_EQ(radio.watch.state(), AnswerWatch::State::Unknown);
    EXPECT_EQ(radio.watch.text(), "");
}

} // namespace
} // namespace scanwright
