#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/radio_key.h"
#include "program_fixture.h"
#include "sim/radio_simulator.h"
#include "window_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace {

// The program started on a fake line that answers "SB" with banks 1, 3 and 20; slots 1 to 12
// hold channels 1 to 12.
struct Panel : ProgramOnFakeLine {
    Panel()
        : ProgramOnFakeLine("9600,1\r\n", LinkTimings{.bankSettleMs = 1}) {
        QByteArray channels;
        // Gives one line per channel, from 1 to 12, alike except for the leading channel number.
        for (int channel = 1; channel <= 12; ++channel)
            channels += QByteArray::number(channel) + ",1,\"04625925\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n";
        writeBytes(path("Pro2052.scb"), channels);
        // Only "SB" gets an answer. The letters stand for banks counted from A: A is 1, C is 3 and
        // T is 20. It is set before loadMainWindow so that commands sent at start-up find it in
        // place.
        port->setResponder(
            [](const QByteArray& command) { return command == "SB" ? QByteArray("SB   ACT\r") : ""; });
        EXPECT_TRUE(controller->loadMainWindow());
        // A running poll would mix its own traffic into the bytes that the tests compare.
        controller->scanner().polls().status.stop();
        port->clearWritten();
    }
};

// Keys reach the window only while it is the active one.
bool activate(MainWindow& window) {
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// True from a shortcut until its key's click: the key shows itself pressed for a moment first.
bool aKeyIsDown(const FrontPanel& panel) {
    for (int number = 1; number <= 24; ++number)
        if (panel.key(number)->isDown())
            return true;
    return false;
}

} // namespace

// The keys are found by object name. For the digits 1, 5 and 9 the name's number is the digit plus
// 12, so SSPanel17 is 5, while SSPanel23 is 0. A digit key sends KEY02 with its digit and then SB,
// to read the banks back. SSPanel4 is listed with no bytes because it must send nothing.
TEST(FrontPanelBinding, EveryKeyPressesItsRadioKey) {
    const std::pair<const char*, QByteArray> keys[] = {
        {"SSPanel1", "KEY00\r"},
        {"SSPanel2", "KEY07\r"},
        {"SSPanel3", "KEY13\r"},
        {"SSPanel4", ""},
        {"SSPanel5", "KEY05\r"},
        {"SSPanel6", "KEY09\r"},
        {"SSPanel7", "KEY10\r"},
        {"SSPanel8", "KEY01\r"},
        {"SSPanel9", "KEY11\r"},
        {"SSPanel10", "KEY06\r"},
        {"SSPanel11", "KEY12\r"},
        {"SSPanel12", "KEY14\r"},
        {"SSPanel13", "KEY02 1\rSB\r"},
        {"SSPanel17", "KEY02 5\rSB\r"},
        {"SSPanel21", "KEY02 9\rSB\r"},
        {"SSPanel22", "KEY03\r"},
        {"SSPanel23", "KEY02 0\rSB\r"},
        {"SSPanel24", "KEY04\r"},
        {"Command10", "SB ABCDEFGHIJKLMNOPQRST\r"},
        {"Command9", "LOF\r"},
    };
    Panel panel;
    for (const auto& [name, bytes] : keys) {
        SCOPED_TRACE(name);
        auto* key = panel.window().findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(key, nullptr);
        // One Panel serves all the keys, so the bytes of the key before have to go first.
        panel.port->clearWritten();
        key->click();
        // A digit key sends its SB as a second step after KEY02; comparing before the operation is
        // done could miss it.
        ASSERT_TRUE(panel.finishOperations());
        EXPECT_EQ(panel.port->written(), bytes);
    }
}

TEST(FrontPanelBinding, BankKeyRedrawsTheIndicatorsFromTheRadiosAnswer) {
    Panel panel;
    panel.controller->scanner().decodeBankReply("SB   ABCDEFGHIJKLMNOPQRST\r");
    frontPanel(panel.window())->digitKey(5)->click();
    ASSERT_TRUE(panel.finishOperations());
    EXPECT_EQ(litIndicators(panel.window()), QStringList({"1", "3", "20"}));
    EXPECT_TRUE(panel.controller->scanner().polls().status.isActive());
}

TEST(FrontPanelBinding, ShortcutsPressTheirKeys) {
    Panel panel;
    MainWindow& w = panel.window();
    ASSERT_TRUE(activate(w));
    pageTabs(w)->setFocus();
    const std::pair<QKeyCombination, QByteArray> presses[] = {
        {Qt::Key_F2, "KEY07\r"},      {QKeyCombination(Qt::ShiftModifier, Qt::Key_F7), "KEY00\r"},
        {Qt::Key_Period, "KEY03\r"},  {Qt::Key_E, "KEY04\r"},
        {Qt::Key_5, "KEY02 5\rSB\r"}, {Qt::Key_F7, "KEY13\r"},
    };
    for (const auto& [combination, bytes] : presses) {
        SCOPED_TRACE(QKeySequence(combination).toString().toStdString());
        panel.port->clearWritten();
        QTest::keyClick(&w, combination.key(), combination.keyboardModifiers());
        EXPECT_TRUE(aKeyIsDown(*frontPanel(w)));
        ASSERT_TRUE(QTest::qWaitFor([&w] { return !aKeyIsDown(*frontPanel(w)); }));
        ASSERT_TRUE(panel.finishOperations());
        EXPECT_EQ(panel.port->written(), bytes);
    }
    EXPECT_EQ(frontPanel(w)->holdKey->toolTip(), "HOLD (key: F2)");
}

TEST(FrontPanelBinding, KeysTypedWhereTheUserTypesStayThereAndPressNoRadioKey) {
    Panel panel;
    MainWindow& w = panel.window();
    ASSERT_TRUE(activate(w));
    portList(w)->setEditText("");
    struct Case {
        const char* name;
        QWidget* control;
        Qt::Key key;
        std::function<QString()> got; // what the control made of the key
        std::string expected;
    };
    const Case cases[] = {
        {"a digit in the channel list finds the channel", channelGrid(w), Qt::Key_5,
         [&w] { return channelGrid(w)->currentIndex().data().toString(); }, "5"},
        {"a digit in Goto Channel", gotoChannelField(w), Qt::Key_7,
         [&w] { return gotoChannelField(w)->text(); }, "7"},
        {"a function key in Goto Channel", gotoChannelField(w), Qt::Key_F2,
         [&w] { return gotoChannelField(w)->text(); }, "7"},
        {"a digit in the Com Port list", portList(w), Qt::Key_2, [&w] { return portList(w)->currentText(); },
         "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int page = 0; page < pageTabs(w)->count(); ++page)
            if (pageTabs(w)->widget(page)->isAncestorOf(c.control))
                pageTabs(w)->setCurrentIndex(page);
        c.control->setFocus();
        ASSERT_TRUE(c.control->hasFocus());
        panel.port->clearWritten();
        QTest::keyClick(c.control, c.key);
        EXPECT_FALSE(aKeyIsDown(*frontPanel(w))) << "a shortcut took the key";
        EXPECT_EQ(c.got().toStdString(), c.expected);
        EXPECT_EQ(panel.port->written(), "");
    }
}

TEST(FrontPanelBinding, TuningAndGotoRewriteTheFieldOrSayWhyNothingWasSent) {
    struct Case {
        const char* name;
        QLineEdit* (*field)(const QObject& window);
        CaptionButton* (*button)(const QObject& window);
        QString typed;
        QByteArray bytes;
        QString fieldAfter;
        bool message;
    };
    const Case cases[] = {
        {"goto 7", &gotoChannelField, &gotoChannelButton, "7", "MA007\r", "007", false},
        {"goto 1000", &gotoChannelField, &gotoChannelButton, "1000", "MA000\r", "000", false},
        {"goto 1001", &gotoChannelField, &gotoChannelButton, "1001", "", "1001", true},
        {"goto letters", &gotoChannelField, &gotoChannelButton, "ab", "", "ab", true},
        {"goto empty asks for the current channel", &gotoChannelField, &gotoChannelButton, "", "MA\r", "",
         false},
        {"tune 46.25", &tuneFrequencyField, &tuneFrequencyButton, "46.25", "KEY01\rRF00462500\r", "46.25",
         false},
        {"tune 462500", &tuneFrequencyField, &tuneFrequencyButton, "462500", "", "462500", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel panel;
        MainWindow& w = panel.window();
        c.field(w)->setText(c.typed);
        c.button(w)->click();
        EXPECT_EQ(panel.port->written(), c.bytes);
        EXPECT_EQ(c.field(w)->text(), c.fieldAfter);
        EXPECT_EQ(clockStatusBar(w)->currentMessage().isEmpty(), !c.message)
            << clockStatusBar(w)->currentMessage().toStdString();
        EXPECT_TRUE(modePanel(w)->isVisibleTo(&w)) << "the mode panel stays for a message";
        EXPECT_EQ(clockStatusBar(w)->datePanel()->isVisibleTo(&w), !c.message);
    }
}

TEST(FrontPanelBinding, DoubleClickOnAChannelRowGoesToThatChannel) {
    Panel panel;
    MainWindow& w = panel.window();
    w.show();
    const QModelIndex row12 = channelGrid(w)->model()->index(11, 3);
    emit channelGrid(w)->doubleClicked(row12);
    EXPECT_EQ(panel.port->written(), "MA012\r");
    EXPECT_EQ(gotoChannelField(w)->text(), "012");
    EXPECT_EQ(modePanel(w)->text(), "MANUAL");
}

TEST(FrontPanelEndToEnd, BankKeyAndGotoChannelOnTheSimulatedRadio) {
    ProgramOnSimulatedRadio program;
    ASSERT_NO_FATAL_FAILURE(
        program.makeProgram(SimOptions{.dataDirectory = program.folder.path(), .reportIntervalMs = 0}));
    program.simulator->withRadio([](SimulatedRadio& radio) {
        for (int bank = 1; bank <= 20; ++bank)
            radio.setBankOn(bank, bank == 2 || bank == 5 || bank == 17);
    });
    ASSERT_NO_FATAL_FAILURE(program.startProgram());
    MainWindow& w = program.window();
    EXPECT_EQ(litIndicators(w), QStringList({"2", "5", "17"}));

    // Key 5 turns bank 5 off on the radio; the indicators show what the radio then reports.
    frontPanel(w)->digitKey(5)->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [&w] {
            return litIndicators(w) == QStringList({"2", "17"});
        },
        5000))
        << litIndicators(w).join(' ').toStdString();

    gotoChannelField(w)->setText("7");
    gotoChannelButton(w)->click();
    EXPECT_TRUE(QTest::qWaitFor([&w] { return frontPanel(w)->channelDisplay->text() == "007"; }, 5000))
        << frontPanel(w)->channelDisplay->text().toStdString();
    EXPECT_EQ(frontPanel(w)->frequencyDisplay->text(), "453.3500");
    EXPECT_EQ(frontPanel(w)->descriptionLine->text(), "Detectives");
    EXPECT_EQ(frontPanel(w)->bankNameLine->text(), "County Police");
}
