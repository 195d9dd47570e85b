// "Send these to the radio" in the compare window on the simulated radio: right after a compare only the
// channels that differ are written and read back; once the radio has been used since, it is read again.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/compare_window.h"
#include "app/front_panel.h"
#include "app/main_controller.h"
#include "app/radio_key.h"
#include "program_fixture.h"
#include "sim/radio_simulator.h"
#include "support/answer_forms.h"
#include "window_controls.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Each test runs once for every answer form in `AnswerFormsUnderTest`. `SetUp` starts the program,
// `changeThree` makes the radio disagree with the loaded list, and a compare then leaves its
// differences in the compare window, whose `sendButton` starts the sending. What went over the
// line is judged from the simulator's command log, which is cleared between the compare and the
// send, and the outcome from the status bar. The second test clicks a front panel key in between.
class SendCompared : public testing::TestWithParam<Answers>, protected ProgramOnSimulatedRadio {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            makeProgram(withAnswers({.dataDirectory = folder.path(), .reportIntervalMs = 0}, GetParam()),
                        TransferTimings));
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // The status bar holds only its latest text, so the reason given at the start of a send is
        // gone by its end; the list keeps every text in order.
        QObject::connect(clockStatusBar(window()), &QStatusBar::messageChanged,
                         [this](const QString& text) { messages << text; });
    }

    // The radio holds other frequencies on channels 3, 250 and 998.
    void changeThree() {
        const ChannelTable& sample = controller->database().channels;
        simulator->withRadio([&](SimulatedRadio& radio) {
            // The delay flag is copied from the loaded list, so that the frequency, and not the
            // delay, is what sets these channels apart.
            for (const int channel : {3, 250, 998})
                radio.setChannel(channel, {"04625500", false, sample[channel].delay.toText() == "DN"});
        });
    }

    CompareWindow* compareWindow() {
        return window().findChild<CompareWindow*>(QStringLiteral("FormCompare"));
    }

    // The commands the radio got up to the end of the transfer.
    QList<QByteArray> commandsToTheEnd() {
        QList<QByteArray> sent = simulator->receivedCommands();
        // Whatever follows the first KEY00 is dropped: with QUF, MA003, KEY00, SB the index is 2
        // and three commands remain. Without KEY00 the whole log comes back, so a failed
        // comparison shows it.
        const qsizetype end = sent.indexOf("KEY00");
        return end < 0 ? sent : sent.mid(0, end + 1);
    }

    QStringList messages;
};

TEST_P(SendCompared, RightAfterACompareOnlyTheChannelsThatDifferAreWrittenAndReadBack) {
    changeThree();
    transfer(compareWithRadioButton(window()));
    CompareWindow* compare = compareWindow();
    ASSERT_TRUE(compare);
    QList<QByteArray> expected = {"QUF"};
    // The write commands come from the compare's own result. The total is QUF, three writes, three
    // reads, QUN and KEY00, so 9 holds only if each channel needs one command.
    for (const ChannelDifference& difference : compare->differences())
        if (difference.send)
            expected += difference.upload.commands;
    expected += {"MA003", "MA250", "MA998", "QUN", "KEY00"};
    ASSERT_EQ(expected.size(), 9) << "one command for each channel";

    simulator->clearReceivedCommands();
    transfer(compare->sendButton);
    EXPECT_EQ(commandsToTheEnd(), expected);
    EXPECT_EQ(clockStatusBar(window())->currentMessage().toStdString(),
              "Sent 3 channels to the radio; it holds all 3 as sent.");
    // A slot with no frequency goes to the radio as "00000000".
    const ChannelTable& list = controller->database().channels;
    for (const int channel : {3, 250, 998}) {
        const QByteArray held = list[channel].frequency.toText().toLatin1();
        EXPECT_EQ(simulator->withRadio(
                      [channel](SimulatedRadio& radio) { return radio.channel(channel).frequency; }),
                  held.isEmpty() ? QByteArray("00000000") : held);
    }
}

TEST_P(SendCompared, OnceTheRadioWasUsedSinceTheCompareItIsReadAgainAndSaysWhy) {
    changeThree();
    transfer(compareWithRadioButton(window()));
    CompareWindow* compare = compareWindow();
    ASSERT_TRUE(compare);
    // The key is the use of the radio after the compare. Its operation has to finish before the
    // log is cleared, or its command could turn up among those of the send.
    frontPanel(window())->digitKey(5)->click();
    ASSERT_TRUE(finishOperations(controller->session()));

    simulator->clearReceivedCommands();
    messages.clear();
    transfer(compare->sendButton);
    EXPECT_TRUE(messages.contains("The radio was used since the compare, so Upload Changes reads the radio's "
                                  "channels again first."))
        << messages.join(u'\n').toStdString();
    const QList<QByteArray> sent = commandsToTheEnd();
    // Reading from channel 1 upward shows a full read; a send that relied on the compare would go
    // from QUF straight to the writes.
    EXPECT_EQ(sent.mid(0, 3), (QList<QByteArray>{"QUF", "MA001", "MA002"}));
    EXPECT_EQ(sent.count("MA250"), 2) << "read, and read back";
    EXPECT_EQ(clockStatusBar(window())->currentMessage().toStdString(),
              "Sent 3 channels to the radio; it holds all 3 as sent.");
}

INSTANTIATE_TEST_SUITE_P(Answers, SendCompared, AnswerFormsUnderTest, answerFormTestName);

} // namespace
