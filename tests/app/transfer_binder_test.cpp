// The transfer buttons and their progress window on a fake line whose answers the test hands over.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

// Clicks the transfer buttons of the main window and checks the progress window, the status bar
// and the bytes written. `TransferPage` starts the program on a fake port that answers a fixed set
// of commands, so a transfer runs up to the first unanswered command or the long upload pause and
// stays there. The test then cancels it, hands over the late answer or destroys the controller.
// Two tables hold the cases for cancelling and for a closed line, and each case gets a program of
// its own.
constexpr int WaitLimitMs = 20000;

// The program started, its status poll off so that only the transfers read the line. The radio answers
// the commands of `answers` at once and nothing else; the pause after each uploaded channel and the
// reply limit are long enough that a transfer waits on the test.
struct TransferPage : ProgramOnFakeLine {
    explicit TransferPage(const QMap<QByteArray, QByteArray>& answers = {})
        : ProgramOnFakeLine("9600,1\r\n", LinkTimings{.uploadSettleMs = 60000, .replyLimitMs = 60000}) {
        writeBytes(path("Pro2052.scb"), "1,1,\"04625925\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n"
                                        "2,1,\"01563000\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n");
        // A command that is not in the map yields an empty `QByteArray`, which stands for no
        // answer. SB has its own reply, so the cases need not list it.
        port->setResponder([answers](const QByteArray& command) {
            return command == "SB" ? QByteArray("SB   \r") : answers.value(command);
        });
        EXPECT_TRUE(controller->loadMainWindow());
        // The order matters: loading the window may write to the line, so the poll is stopped and
        // the written bytes are cleared only afterwards. Tests can then take `written()` as the
        // result of their own actions.
        controller->scanner().polls().status.stop();
        port->clearWritten();
        // As from a real line: an answer arrives once the events have run, never inside the write.
        port->setDelivery(FakeSerialPort::Delivery::Queued);
    }
    // The dialog is looked up by object name at each call and is null while no transfer has opened
    // one, which the closed line test relies on.
    QProgressDialog* progressDialog() {
        return window().findChild<QProgressDialog*>(QStringLiteral("transferProgress"));
    }
};

struct CancelCase {
    const char* name;
    CaptionButton* (*button)(const QObject& window);
    QMap<QByteArray, QByteArray> answers;
    int doneBeforeCancel;  // the progress value at which Cancel is pressed; 0: before any progress
    QString stopping;      // the label after Cancel
    QByteArray lateAnswer; // the answer the transfer waits for; none: the test ends the wait
    QString message;       // the status bar at the end
};

// For the downloads and the compare, the channel or ID in the label is one past the progress
// value: with 2 channels done the transfer waits for channel 3 and stops after it. The upload has
// already sent channel 1 and is only pausing, so at progress 1 it stops after channel 1.
const CancelCase cancelCases[] = {
    {"a download waiting for the next channel",
     &downloadChannelsButton,
     {{"MA001", "C001  04625925 TF DFDF PF A MANU \r"}, {"MA002", "C002  01563000 TF DFDF PF A MANU \r"}},
     2,
     "Stopping after channel 3\u2026",
     "C003  12400000 TF DFDF PF A MANU \r",
     "Download stopped. Channels 1 to 3 were read and are kept in the channel list."},
    {"a download before the first channel",
     &downloadChannelsButton,
     {},
     0,
     "Stopping after channel 1\u2026",
     "C001  04625925 TF DFDF PF A MANU \r",
     "Download stopped. Channels 1 to 1 were read and are kept in the channel list."},
    {"an ID download waiting for the next ID",
     &downloadTrunkIdsButton,
     {{"IC A1", "ICA1 000416"}},
     1,
     "Stopping after ID 2\u2026",
     "ICA2 000417",
     "ID download stopped. Records 1 to 2 were filled and are kept."},
    {"a compare waiting for the next channel",
     &compareWithRadioButton,
     {{"MA001", "C001  04625925 TF DFDF PF A MANU \r"}, {"MA002", "C002  01563000 TF DFDF PF A MANU \r"}},
     2,
     "Stopping after channel 3\u2026",
     "C003  12400000 TF DFDF PF A MANU \r",
     "Compare with Radio stopped after reading 3 of 1000 channels; nothing was sent."},
    {"an upload pausing after a channel",
     &uploadChannelsButton,
     {},
     1,
     "Stopping after channel 1\u2026",
     "",
     "Cancelled."},
};

TEST(TransferProgress, CancelSaysWhatTheTransferStopsAfterAndStaysUntilItHasEnded) {
    for (const CancelCase& c : cancelCases) {
        SCOPED_TRACE(c.name);
        TransferPage program(c.answers);
        MainWindow& w = program.window();
        // The ID download takes its start record and the radio's list from these two fields. They
        // are filled for every case so that the loop needs no branch.
        transferStartRecordField(w)->setText("1");
        radioTrunkList(w)->setEditText("A");
        c.button(w)->click();
        // The dialog may be deleted when the transfer ends. `QPointer` turns null then, so the
        // check after the end accepts both a deleted and a hidden dialog.
        const QPointer<QProgressDialog> dialog = program.progressDialog();
        ASSERT_TRUE(dialog);
        if (c.doneBeforeCancel > 0) {
            // Answers are queued, so progress moves only while events run; `qWaitFor` runs them
            // until the wanted value is reached.
            ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->value() == c.doneBeforeCancel; }, WaitLimitMs))
                << dialog->value();
        }
        auto* cancel = dialog->findChild<QPushButton*>();
        ASSERT_TRUE(cancel);
        cancel->click();

        EXPECT_EQ(dialog->labelText(), c.stopping);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_FALSE(cancel->isEnabled()) << "asked once is enough";
        // Either call would normally hide a dialog. Here the window has to stay, because the
        // transfer is still busy and the editing buttons are still off.
        dialog->reject(); // Escape
        dialog->close();
        EXPECT_TRUE(dialog->isVisible()) << "the transfer runs on, and the window says so";
        EXPECT_TRUE(program.controller->session().isBusy());
        EXPECT_FALSE(updateChannelButton(w)->isEnabled());

        // The download and compare cases end when the awaited answer arrives, which is why their
        // messages count that channel or ID too. The upload waits for no answer but sits in a
        // 60000 ms pause, so `cancelAll` ends it.
        if (c.lateAnswer.isEmpty())
            program.controller->session().cancelAll();
        else
            program.port->inject(c.lateAnswer);
        ASSERT_TRUE(program.finishOperations());
        EXPECT_TRUE(!dialog || !dialog->isVisible());
        EXPECT_EQ(clockStatusBar(w)->currentMessage(), c.message);
        EXPECT_TRUE(updateChannelButton(w)->isEnabled());
    }
}

TEST(TransferProgress, TheLowerLimitFieldGetsEachChannelsFrequencyAsItIsTyped) {
    TransferPage program({{"MA001", "C001  04625925 TF DFDF PF A MANU \r"},
                          {"MA002", "C002  12400000 TF DFDF PF A MANU \r"},
                          {"MA003", "C003  00000000 TF DFDF PF A MANU \r"}});
    MainWindow& w = program.window();
    QStringList shown;
    // Connected before the first `setText`, so "typed" opens the list and proves that the channels
    // replace text already in the field.
    QObject::connect(lowerLimitField(w), &QLineEdit::textChanged,
                     [&shown](const QString& text) { shown << text; });
    lowerLimitField(w)->setText("typed");
    downloadChannelsButton(w)->click();
    // Channel 4 has no answer in the map, so the transfer stands still at 3 and no further text
    // can slip in before `cancelAll`.
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.progressDialog()->value() == 3; }, WaitLimitMs));
    program.controller->session().cancelAll();
    // A channel that holds no frequency leaves nothing a search could send.
    EXPECT_EQ(shown, QStringList({"typed", "462.5925", "1240.0000", ""}));
}

TEST(TransferProgress, TheProgramEndingDuringATransferEndsItAsCancelDoes) {
    TransferPage program;
    QList<QByteArray> sent;
    // This responder replaces the one of the page: it notes each command in a local list and
    // answers none, so the download hangs on its first channel.
    program.port->setResponder([&sent](const QByteArray& command) {
        sent << command;
        return QByteArray();
    });
    downloadChannelsButton(program.window())->click();
    ASSERT_TRUE(program.controller->session().isBusy());
    // The list of commands is read after the controller is gone, so it must not live in the port.
    // QUN and KEY00 can only have been sent while the controller was being destroyed, as nothing
    // else ran after MA001 was left waiting.
    program.controller.reset();
    EXPECT_EQ(sent, (QList<QByteArray>{"QUF", "MA001", "QUN", "KEY00"}));
}

struct ClosedLineCase {
    CaptionButton* (*button)(const QObject& window);
    const char* title;
};

const ClosedLineCase closedLineCases[] = {
    {&uploadChannelsButton, "Upload Channels"}, {&downloadChannelsButton, "Download Channels"},
    {&uploadTrunkIdsButton, "Upload IDs"},      {&downloadTrunkIdsButton, "Download IDs"},
    {&applyPriorityButton, "Priority Channel"},
};

TEST(TransferButtons, ATransferAskedForOnAClosedLineIsSaidAndNothingStarts) {
    for (const ClosedLineCase& c : closedLineCases) {
        SCOPED_TRACE(c.title);
        TransferPage program;
        MainWindow& w = program.window();
        transferStartRecordField(w)->setText("1");
        radioTrunkList(w)->setEditText("A");
        program.controller->session().close();
        // The spy is made after the line is closed, so the one problem it must hold is the one
        // raised by the click.
        QSignalSpy problems(program.controller.get(), &MainController::problem);

        c.button(w)->click();

        const QString message =
            QStringLiteral("%1 did not start: the radio's serial line (fake-port-1) is "
                           "closed. Plug the radio in and choose Radio \u25B8 Connect, or "
                           "press Apply on the SetUp page.")
                .arg(c.title);
        ASSERT_EQ(problems.size(), 1);
        EXPECT_EQ(problems.first().first().toString(), message);
        EXPECT_EQ(clockStatusBar(w)->currentMessage(), message);
        EXPECT_FALSE(program.progressDialog());
        EXPECT_FALSE(program.controller->session().isBusy());
        EXPECT_TRUE(updateChannelButton(w)->isEnabled());
        // Bytes are counted from the clearing in the constructor, so neither closing the line nor
        // the refused transfer may have written anything.
        EXPECT_EQ(program.port->written(), "");
    }
}

} // namespace
