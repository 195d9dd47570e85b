// The whole program on the simulated radio: a working folder with the sample files, the radio on a
// pseudo-terminal answering from its own thread, the program's real serial port code, the window
// offscreen. What the window shows comes from the radio's replies and the sample tables together.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/main_controller.h"
#include "app/radio_key.h"
#include "link/scanner_link.h"
#include "program_fixture.h"
#include "sim/radio_simulator.h"
#include "support/answer_forms.h"
#include "window_controls.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

// Long enough for a few of the radio's reports under the sanitizers on a busy machine; the
// waits end as soon as the window shows what they wait for.
constexpr int WaitLimitMs = 10000;
// The radio reports after this long without a command, so that the tests do not wait a second
// for each report.
constexpr int ReportIntervalMs = 300;

class EndToEnd : public testing::TestWithParam<Answers>, protected ProgramOnSimulatedRadio {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(makeProgram(radioOptions())); }
    SimOptions radioOptions() const {
        return withAnswers({.dataDirectory = folder.path(), .reportIntervalMs = ReportIntervalMs},
                           GetParam());
    }

    // Lets one tick of the status poll take in what start-up left unread (the radio's answer to
    // "SB" when it came after the start-up read), so that a later read holds only the replies to
    // what the test does: a read that starts with that answer is no channel reply.
    void settleAfterStartUp() {
        commandsReceived(4);
        QSignalSpy tick(&controller->scanner().polls().status, &QTimer::timeout);
        ASSERT_TRUE(tick.wait(WaitLimitMs)) << "the status poll does not tick";
    }

    // Waits until the radio has received `count` commands and returns them.
    QList<QByteArray> commandsReceived(qsizetype count) {
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return simulator->receivedCommands().size() >= count; }, WaitLimitMs))
            << "the radio received " << simulator->receivedCommands().size() << " commands";
        return simulator->receivedCommands();
    }
};

TEST_P(EndToEnd, StartUpLightsTheBanksTheRadioHasOnAndSetsItScanning) {
    simulator->withRadio([](SimulatedRadio& radio) {
        for (int bank = 1; bank <= BankCount; ++bank)
            radio.setBankOn(bank, bank == 1 || bank == 3 || bank == 20);
    });
    // Start-up waits for the answer to "SB" before it decodes it, on a busy machine too.
    startProgram();
    EXPECT_EQ(litIndicators(window()), QStringList({"1", "3", "20"}));
    EXPECT_EQ(modePanel(window())->text(), "SCANNING");
    EXPECT_EQ(commandsReceived(4).mid(0, 4), QList<QByteArray>({"IDN", "QUN", "SB", "KEY00"}));
    EXPECT_EQ(simulator->mode(), RadioMode::Scan);
}

TEST_P(EndToEnd, TheChannelTheRadioStopsOnIsShownFromTheTables) {
    // Only channel 352's frequency is busy, so the scan stops there and nowhere else.
    simulator->withRadio([](SimulatedRadio& radio) { radio.setActiveFrequencies({"01624250"}); });
    startProgram();
    settleAfterStartUp();
    MainWindow& w = window();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return frontPanel(w)->channelDisplay->text() == "352"; }, WaitLimitMs))
        << "channel field: " << frontPanel(w)->channelDisplay->text().toStdString();
    EXPECT_EQ(frontPanel(w)->frequencyDisplay->text(), "162.4250");
    EXPECT_EQ(frontPanel(w)->descriptionLine->text(), "Weather radio 2");
    EXPECT_EQ(frontPanel(w)->bankNameLine->text(), "NOAA Weather");
    EXPECT_EQ(delayLockoutPanel(w)->text(), "");
    EXPECT_EQ(w.windowTitle(), "Scanwright 2052 For Windows");
    // The report ended with the ready marker, so the poll asked for the channel.
    EXPECT_EQ(commandsReceived(5).mid(4, 1), QList<QByteArray>({"MA"}));
}

TEST_P(EndToEnd, GoingToAChannelShowsItsRecordAndItsBank) {
    simulator->withRadio([](SimulatedRadio& radio) {
        RadioChannel snowPlows = radio.channel(153);
        snowPlows.lockedOut = true;
        radio.setChannel(153, snowPlows);
    });
    startProgram();
    settleAfterStartUp();
    MainWindow& w = window();
    struct Case {
        const char* name;
        std::function<void()> go;
        int channel;
        const char* channelText;
        const char* frequency;
        const char* description;
        const char* bankName;
        const char* delayLockout;
    };
    const auto gotoTyped = [&w](const QString& typed) {
        return [&w, typed] {
            gotoChannelField(w)->setText(typed);
            QTest::mouseClick(gotoChannelButton(w), Qt::LeftButton);
        };
    };
    const auto doubleClickRow = [&w](int channel) {
        return [&w, channel] {
            // The view leaves out the grid's title row.
            const QModelIndex index = channelGrid(w)->model()->index(channel - 1, 3);
            channelGrid(w)->scrollTo(index);
            // A double click as the system delivers it: the first click, then the double-click event.
            const QPoint cell = channelGrid(w)->visualRect(index).center();
            QTest::mouseClick(channelGrid(w)->viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(channelGrid(w)->viewport(), Qt::LeftButton, {}, cell);
        };
    };
    const Case cases[] = {
        {"Goto Channel 7", gotoTyped("7"), 7, "007", "453.3500", "Detectives", "County Police", ""},
        // Delay on and lockout off: the lockout flag is tested last and clears the panel.
        {"double click on channel 54, delay on", doubleClickRow(54), 54, "054", "155.3400", "EMS to hospital",
         "City Fire & EMS", ""},
        {"Goto Channel 153, locked out", gotoTyped("153"), 153, "153", "156.1200", "Snow plows",
         "Public Works", "LO"},
        {"Goto Channel 602, a trunked channel", gotoTyped("602"), 602, "602", "857.2375", "County trunk 2",
         "County Trunk", ""},
        {"MA007 straight through the link",
         [this] { controller->scanner().runOnLine([](ScannerLink& line) { line.sendCommand("MA007"); }); }, 7,
         "007", "453.3500", "Detectives", "County Police", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.go();
        EXPECT_TRUE(QTest::qWaitFor([&] { return frontPanel(w)->channelDisplay->text() == c.channelText; },
                                    WaitLimitMs))
            << "channel field: " << frontPanel(w)->channelDisplay->text().toStdString();
        EXPECT_EQ(frontPanel(w)->frequencyDisplay->text(), c.frequency);
        EXPECT_EQ(frontPanel(w)->descriptionLine->text(), c.description);
        EXPECT_EQ(frontPanel(w)->bankNameLine->text(), c.bankName);
        EXPECT_EQ(delayLockoutPanel(w)->text(), c.delayLockout);
        EXPECT_EQ(simulator->currentChannel(), c.channel);
        EXPECT_EQ(simulator->mode(), RadioMode::Manual);
    }
}

TEST_P(EndToEnd, TrunkTrackingShowsTheTalkGroupAndItsService) {
    // Nothing is heard while scanning, so no channel report (and no answer to the "MA" it asks
    // for) can still be on its way when the TRUNK key is pressed.
    simulator->withRadio([](SimulatedRadio& radio) {
        radio.setActiveFrequencies({});
        radio.setTalkGroups({"000032"});
    });
    startProgram();
    settleAfterStartUp();
    MainWindow& w = window();
    QTest::mouseClick(frontPanel(w)->trunkKey, Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&w] { return frontPanel(w)->frequencyDisplay->text() == "000032"; }, WaitLimitMs))
        << "frequency field: " << frontPanel(w)->frequencyDisplay->text().toStdString();
    EXPECT_EQ(frontPanel(w)->channelDisplay->text(), "");
    EXPECT_EQ(frontPanel(w)->descriptionLine->text(), "County Sheriff Tac");
    EXPECT_EQ(frontPanel(w)->bankNameLine->text(), "Trunk Mode");
    EXPECT_EQ(modePanel(w)->text(), "TRUNK MODE");
    EXPECT_EQ(simulator->mode(), RadioMode::Trunk);
}

} // namespace

TEST_P(EndToEnd, ALineDroppedWhileThePollRunsIsSaidOnceAndApplyResumesOnTheRadioBack) {
    startProgram();
    settleAfterStartUp();
    MainWindow& w = window();
    QSignalSpy problems(controller.get(), &MainController::problem);
    const QString lostDevice = simulator->devicePath();

    // The radio goes away while the status poll reads it, as when its adapter is pulled out.
    simulator->setFault(Fault::DropLine);
    ASSERT_TRUE(problems.wait(WaitLimitMs)) << "the lost line is not reported";
    const QString message = QStringLiteral("The radio's serial line (%1) was lost: the device was removed. "
                                           "The program opens it again once the device is back; Radio "
                                           "\u25B8 Connect, or Apply on the SetUp page, tries at once.")
                                .arg(lostDevice);
    EXPECT_EQ(problems.at(0).at(0).toString(), message);
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), message);
    EXPECT_FALSE(controller->scanner().polls().status.isActive());
    QTest::mouseClick(frontPanel(w)->scanKey, Qt::LeftButton);
    QTest::qWait(2 * ReportIntervalMs); // time for a second report, were there any
    EXPECT_EQ(problems.size(), 1) << "said once";

    // The radio is back (on a new device) and Apply opens the line again.
    ASSERT_NO_FATAL_FAILURE(startRadio(radioOptions()));
    QTest::mouseClick(applyPortButton(w), Qt::LeftButton);
    EXPECT_EQ(clockStatusBar(w)->currentMessage(), "");
    // The radio is a new one, its reports off: Apply tells it what the start does.
    EXPECT_EQ(commandsReceived(3).mid(0, 3), (QList<QByteArray>{"IDN", "QUN", "SB"}));
    EXPECT_TRUE(simulator->withRadio([](SimulatedRadio& radio) { return radio.reportsOn(); }));
    gotoChannelField(w)->setText("54");
    QTest::mouseClick(gotoChannelButton(w), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&w] { return frontPanel(w)->channelDisplay->text() == "054"; }, WaitLimitMs))
        << "channel field: " << frontPanel(w)->channelDisplay->text().toStdString();
    EXPECT_EQ(frontPanel(w)->descriptionLine->text(), "EMS to hospital");
    EXPECT_EQ(problems.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, EndToEnd, AnswerFormsUnderTest, answerFormTestName);
