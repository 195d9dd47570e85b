// The transfers from the window on the simulated radio: the sample files in a working folder, the
// radio on a pseudo-terminal in its own thread, the program's real serial port code, offscreen.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/list_editing.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "sim/radio_simulator.h"
#include "support/answer_forms.h"
#include "support/printers.h"
#include "window_controls.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

constexpr int WaitLimitMs = 60000;

class TransferEndToEnd : public testing::TestWithParam<Answers>, protected ProgramOnSimulatedRadio {
protected:
    // An empty radio that reports nothing by itself, so that every answer belongs to a question, at
    // the speed given (0: as fast as it can).
    void start(int baud = 0) {
        ASSERT_NO_FATAL_FAILURE(
            makeProgram(withAnswers({.baud = baud, .reportIntervalMs = 0}, GetParam()), TransferTimings));
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    QProgressDialog* progressDialog() {
        return window().findChild<QProgressDialog*>(QStringLiteral("transferProgress"));
    }

    // The radio has taken the command sent last: a command the program wrote is still on its way.
    bool arrived(const QByteArray& command) {
        return QTest::qWaitFor(
            [this, &command] {
                const QList<QByteArray> received = simulator->receivedCommands();
                return !received.isEmpty() && received.last() == command;
            },
            WaitLimitMs);
    }
};

TEST_P(TransferEndToEnd, ChannelsComeBackFromTheRadioAsTheyWereUploaded) {
    start();
    // The radio keeps the delay flags: the upload has no command for them.
    const ChannelTable sample = controller->database().channels;
    simulator->withRadio([&sample](SimulatedRadio& radio) {
        for (int channel = 1; channel <= 1000; ++channel)
            radio.setChannel(channel, {"00000000", false, sample[channel].delay.toText() == "DN"});
    });
    MainWindow& w = window();

    transfer(uploadChannelsButton(w));
    EXPECT_EQ(clockStatusBar(w)->currentMessage().toStdString(), "Sent 999 channels to the radio.");
    newChannelFileButton(w)->click();
    ASSERT_EQ(controller->database().channels[601].frequency, FieldValue::text(""));
    transfer(downloadChannelsButton(w));

    EXPECT_EQ(clockStatusBar(w)->currentMessage().toStdString(),
              "Read all 1000 channels from the radio. Save File keeps them in the channel file.");
    const ChannelTable& read = controller->database().channels;
    for (int channel = 1; channel <= 999; ++channel) {
        const ChannelRecord& before = sample[channel];
        const ChannelRecord& after = read[channel];
        const bool empty = before.frequency.toText().isEmpty();
        EXPECT_EQ(after.frequency.toText(), empty ? "00000000" : before.frequency.toText()) << channel;
        EXPECT_EQ(after.trunk.toText(), empty ? "TF" : before.trunk.toText()) << channel;
        EXPECT_EQ(after.delay.toText(), empty ? "DF" : before.delay.toText()) << channel;
    }
    EXPECT_EQ(read[601].trunk, FieldValue::text("TN"));
    EXPECT_EQ(lowerLimitField(w)->text(), ""); // channel 1000 was never written: it holds no frequency
    ASSERT_TRUE(arrived("KEY00"));
    const QList<QByteArray> received = simulator->receivedCommands();
    EXPECT_EQ(received.mid(received.size() - 2), (QList<QByteArray>{"QUN", "KEY00"}));
    EXPECT_TRUE(controller->scanner().polls().status.isActive());
    EXPECT_TRUE(updateChannelButton(w)->isEnabled());
    EXPECT_TRUE(uploadChannelsButton(w)->isEnabled());
}

TEST_P(TransferEndToEnd, CancelStopsTheDownloadAfterTheChannelInHand) {
    // At the pace of a real line, so that the download is still running when Cancel is pressed.
    start(9600);
    MainWindow& w = window();
    downloadChannelsButton(w)->click();
    // While the download runs, nothing sends to the radio or changes the tables.
    EXPECT_FALSE(uploadChannelsButton(w)->isEnabled());
    EXPECT_FALSE(applyPriorityButton(w)->isEnabled());
    EXPECT_FALSE(updateChannelButton(w)->isEnabled());
    EXPECT_FALSE(newChannelFileButton(w)->isEnabled());
    EXPECT_FALSE(updateBankButton(w)->isEnabled());
    EXPECT_FALSE(importCsvButton(w)->isEnabled());
    const QPointer<QProgressDialog> dialog = progressDialog();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&dialog] { return !dialog || dialog->value() >= 20; }, WaitLimitMs));
    ASSERT_TRUE(dialog) << "the download ended before Cancel";
    const QString label = dialog->labelText();
    EXPECT_TRUE(QRegularExpression("^Reading channel \\d+ of 1000\nabout \\d+ (min \\d+ )?s left$")
                    .match(label)
                    .hasMatch())
        << label.toStdString();
    dialog->findChild<QPushButton*>()->click();
    ASSERT_TRUE(finishOperations(controller->session()));

    const QString message = clockStatusBar(w)->currentMessage();
    EXPECT_TRUE(message.startsWith("Download stopped. Channels 1 to ")) << message.toStdString();
    ASSERT_TRUE(arrived("KEY00"));
    const QList<QByteArray> received = simulator->receivedCommands();
    EXPECT_EQ(received.mid(received.size() - 2), (QList<QByteArray>{"QUN", "KEY00"}));
    EXPECT_LT(received.count("QUN"), 3) << "start-up and the end of the download";
    EXPECT_TRUE(controller->scanner().polls().status.isActive());
    EXPECT_TRUE(updateChannelButton(w)->isEnabled());
    EXPECT_TRUE(downloadChannelsButton(w)->isEnabled());
    // The channels read so far are a change the user is asked about before the window closes.
    QString asked;
    controller->askToSave = [&asked](const QString& question) {
        asked = question;
        return MainController::SaveChoice::Cancel;
    };
    w.close();
    EXPECT_FALSE(asked.isEmpty());
}

TEST_P(TransferEndToEnd, TrunkIdListsAndThePriorityChannelReachTheRadio) {
    start();
    MainWindow& w = window();
    const TrunkIdTable& ids = controller->database().trunkIds;
    const QString first = ids[1].id.toText();
    ASSERT_EQ(first.size(), 6) << "the sample's first record holds an ID";

    transferStartRecordField(w)->setText("1");
    radioTrunkList(w)->setEditText("C");
    transfer(uploadTrunkIdsButton(w));
    ASSERT_TRUE(arrived("IC C0 " + ids[10].id.toText().toLatin1()));
    EXPECT_EQ(simulator->withRadio([](SimulatedRadio& radio) { return radio.trunkId('C', 1); }),
              first.toLatin1());

    transferStartRecordField(w)->setText("991");
    transfer(downloadTrunkIdsButton(w));
    EXPECT_EQ(clockStatusBar(w)->currentMessage().toStdString(),
              "Read list C of the radio into records 991 to 1000.");
    for (int position = 1; position <= 10; ++position)
        EXPECT_EQ(ids[990 + position].id.toText(), ids[position].id.toText()) << position;

    radioTrunkList(w)->setEditText("");
    uploadTrunkIdsButton(w)->click();
    EXPECT_EQ(clockStatusBar(w)->currentMessage().toStdString(),
              "Pick the radio's trunk list, A to E, in \"Select Trunk List\".");

    priorityChannelField(w)->setText("1000");
    priorityBankField(w)->setText("3");
    transfer(applyPriorityButton(w));
    ASSERT_TRUE(arrived("PC C000"));
    EXPECT_EQ(simulator->withRadio([](SimulatedRadio& radio) { return radio.priorityChannel(3); }), 1000);
}

// What a download writes into the list is one step: undone, the list saves as the file it started from.
TEST_P(TransferEndToEnd, ADownloadIsOneStepOfEditing) {
    start();
    const QByteArray original = readBytes(folder.filePath("Pro2052.scb"));
    MainWindow& w = window();
    ListEditing& editing = controller->listEditing();
    downloadChannelsButton(w)->click();
    EXPECT_FALSE(editing.pasteAction->isEnabled()) << "the tables rest while the download runs";
    ASSERT_TRUE(QTest::qWaitFor([this] { return !controller->session().isBusy(); }, WaitLimitMs));
    ASSERT_TRUE(controller->database().channelsModified());
    EXPECT_EQ(editing.undoStack().count(), 1);
    EXPECT_EQ(editing.undoAction->text(), "&Undo Download Channels");
    EXPECT_TRUE(editing.undoAction->isEnabled());

    editing.undoAction->trigger();
    EXPECT_FALSE(controller->database().channelsModified());
    saveChannelFileButton(w)->click();
    EXPECT_EQ(readBytes(folder.filePath("Pro2052.scb")), original);
}

INSTANTIATE_TEST_SUITE_P(Answers, TransferEndToEnd, AnswerFormsUnderTest, answerFormTestName);

} // namespace
