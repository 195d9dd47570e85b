/*
 * Checks how settings travel between the data folder's files, the program's window and the serial
 * port. The first tests write and read Scanwright.ini directly; the later ones run the whole
 * program on a fake line and look at its widgets, the bytes of the files and the calls recorded by
 * the port. The controller takes up the stored settings while it is being made, before it is
 * started, so a test puts its file in the folder first, then calls restart, then start. The port
 * variables of the environment belong to the whole process and win over a stored device, so tests
 * about stored devices have to remove them first.
 */
#include "app/clock_status_bar.h"
#include "app/device_choice_list.h"
#include "app/program_settings.h"
#include "link/port_names.h"
#include "link/serial_devices.h"
#include "program_fixture.h"
#include "rigctl/rig_control_server.h"
#include "support/printers.h"
#include "window_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QSpinBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace scanwright {
namespace {

// An upper bound only: qWaitFor returns as soon as its condition holds, so a test that passes does
// not spend this time.
constexpr int WaitLimitMs = 20000;

const QString ByIdName = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";

// A fixed list of devices, as a system with two adapters and a built-in port has them.
class FixedDevices : public SerialDeviceList {
public:
    // One device has a stable name and the other two have none, so the list must use the stable
    // name for ttyUSB0 and fall back to the plain path for the others.
    QList<SerialDevice> devices() const override {
        ++asked;
        return {{"/dev/ttyS0", "", "", ""},
                {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", ByIdName},
                {"/dev/ttyUSB1", "USB-Serial Controller", "Prolific", ""}};
    }
    // Counts how often the list was asked for; mutable because devices() is const.
    mutable int asked = 0;
};

// The fixture's port variables are taken away for the test and put back after it.
struct NoPortVariables {
    // Make this after the ProgramOnFakeLine, whose constructor sets both variables and would undo
    // the removal.
    NoPortVariables() {
        qunsetenv("SCANWRIGHT_PORT1");
        qunsetenv("SCANWRIGHT_PORT2");
    }
    ~NoPortVariables() {
        // The same values the fixture sets, repeated here by hand: a change to them there has to
        // be made here too.
        qputenv("SCANWRIGHT_PORT1", "fake-port-1");
        qputenv("SCANWRIGHT_PORT2", "fake-port-2");
    }
    NoPortVariables(const NoPortVariables&) = delete;
    NoPortVariables& operator=(const NoPortVariables&) = delete;
};

// The program started; true once its window shows.
bool start(ProgramOnFakeLine& program) {
    // If the window cannot be loaded, && skips the wait, so the failure shows at once and not
    // after the whole time limit.
    return program.controller->loadMainWindow() &&
           QTest::qWaitFor([&] { return program.controller->hasStarted(); }, WaitLimitMs);
}

// The program started again on the same folder, as the next run of it.
void restart(ProgramOnFakeLine& program, const FakeSerialPort::Responder& responder = noBanksOn) {
    // The old controller goes first, so that two programs never have the folder at once. It owned
    // the old port, so program.port dangles until the next line gives it a new one.
    program.controller.reset();
    program.port = new FakeSerialPort;
    program.port->setDelivery(FakeSerialPort::Delivery::Immediate);
    program.port->setResponder(responder);
    // The new controller has the default timings and none of the answers the fixture gave the
    // first one, such as starting transfers unasked. It is made but not started, which lets a test
    // look at the window before start().
    program.controller =
        std::make_unique<MainController>(program.folder.path(), std::unique_ptr<SerialPort>(program.port));
}

TEST(ProgramSettingsFile, WrittenAsQSettingsWritesItAndReadBack) {
    QTemporaryDir folder;
    ProgramSettings settings;
    // The second name holds quotes and a backslash, to show that both are escaped on writing and
    // come back unchanged.
    settings.portDevices = {{1, ByIdName}, {2, "/dev/odd \"name\"\\here"}};
    settings.rigControl = {true, 7000, 5};
    // A negative x is a legal place, as on a screen to the left of the main one, and must come
    // back with its sign.
    settings.window = WindowPlacement{QRect(-20, 30, 900, 640), true, 3};
    settings.questions = {.uploadChannels = false, .downloadChannels = false};
    ASSERT_EQ(writeProgramSettings(folder.path(), settings), "");
    // Groups and keys stand in alphabetical order, not in the order of the fields, and a blank
    // line parts the groups.
    const QByteArray expected = "[Ports]\n1=\"" + ByIdName.toUtf8() +
                                "\"\n2=\"/dev/odd \\\"name\\\"\\\\here\"\n\n"
                                "[Questions]\nDownloadChannels=0\nUploadChannels=0\n\n"
                                "[RigControl]\nEnabled=1\nMaxClients=5\nPort=7000\n\n"
                                "[Window]\nHeight=640\nMaximised=1\nTab=3\nWidth=900\nX=-20\nY=30\n";
    EXPECT_EQ(readBytes(folder.filePath("Scanwright.ini")), expected);
    const ProgramSettingsRead read = readProgramSettings(folder.path());
    EXPECT_EQ(read.problem, "");
    EXPECT_FALSE(read.tookOverRigControl);
    EXPECT_TRUE(read.settings == settings);

    // Default settings replace the whole file: the groups for ports, questions and window
    // disappear, while RigControl is written even with its defaults.
    ASSERT_EQ(writeProgramSettings(folder.path(), ProgramSettings{}), "");
    EXPECT_EQ(readBytes(folder.filePath("Scanwright.ini")),
              "[RigControl]\nEnabled=0\nMaxClients=16\nPort=4532\n");
    EXPECT_TRUE(readProgramSettings(folder.path()).settings == ProgramSettings{});
}

// Whatever the file holds, the program starts: with the defaults for what cannot be used, and a word.
TEST(ProgramSettingsFile, ADamagedFileGivesTheDefaultsAndSaysSo) {
    QTemporaryDir folder;
    const QString path = folder.filePath("Scanwright.ini");
    const QString damaged =
        QStringLiteral("The settings file %1 is damaged and was not used: the program starts "
                       "with its default settings, and a setting changed now replaces the "
                       "file.")
            .arg(path);
    // Takes the rejected keys as group/key, joined in the order in which the message names them.
    const auto unusable = [&path](const char* keys) {
        return QStringLiteral(
                   "Some values in the settings file %1 could not be used (%2): their defaults are "
                   "used instead.")
            .arg(path, keys);
    };
    // What is left of the third case: port 2 and the rig control port are usable and kept,
    // although their neighbours in the same groups are rejected.
    ProgramSettings someKept;
    someKept.portDevices = {{2, "/dev/ttyUSB1"}};
    someKept.rigControl.port = 4533;
    ProgramSettings uploadUnasked;
    uploadUnasked.questions.uploadChannels = false;
    // A line without "=" spoils the whole file, so even the good Enabled=1 above it is dropped. A
    // bad value costs only its own key, except in the window group, where Width=0 discards the
    // good X, Y and Height as well. An empty file is no problem and gives the defaults.
    const struct {
        QByteArray bytes;
        QString problem;
        ProgramSettings settings;
    } cases[] = {
        {QByteArray("\x01\x02\xff\xfe\x00garbage", 13), damaged, {}},
        {"[RigControl]\nEnabled=1\nPort\n", damaged, {}},
        {"[Ports]\n3=/dev/ttyS2\n2=/dev/ttyUSB1\n1=a,b\n[RigControl]\nEnabled=yes\nPort=4533\nMaxClients=0\n",
         unusable("Ports/1, Ports/3, RigControl/Enabled, RigControl/MaxClients"), someKept},
        {"[Window]\nX=1\nY=2\nWidth=0\nHeight=10\n", unusable("Window/Width"), {}},
        {"[Questions]\nUploadChannels=0\nDownloadChannels=no\n", unusable("Questions/DownloadChannels"),
         uploadUnasked},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        writeBytes(path, c.bytes);
        const ProgramSettingsRead read = readProgramSettings(folder.path());
        EXPECT_EQ(read.problem, c.problem) << c.bytes.toStdString();
        EXPECT_TRUE(read.settings == c.settings) << c.bytes.toStdString();
    }
    // The file has to go first, since a folder cannot be made under a name that is taken.
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QDir(folder.path()).mkdir("Scanwright.ini"));
    EXPECT_EQ(readProgramSettings(folder.path()).problem,
              QStringLiteral("The settings file %1 was not read (it is a folder, not a file): the "
                             "program starts with its default settings.")
                  .arg(path));
}

TEST(ProgramSettingsFile, ADamagedFileIsToldInTheStatusBarAndLeftUntilASettingChanges) {
    ProgramOnFakeLine program;
    const QByteArray damaged = "[RigControl]\nEnabled\n";
    writeBytes(program.path("Scanwright.ini"), damaged);
    // The fixture's first controller was made before the damaged file existed; only a new one
    // reads it.
    restart(program);
    ASSERT_TRUE(start(program));
    EXPECT_EQ(clockStatusBar(program.window())->currentMessage(),
              QStringLiteral("The settings file %1 is damaged and was not used: the program starts with its "
                             "default settings, and a setting changed now replaces the file.")
                  .arg(program.path("Scanwright.ini")));
    EXPECT_FALSE(rigControlBox(program.window())->isChecked());
    // Starting alone must not rewrite the file, so that the user can still repair it by hand.
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")), damaged);
}

// RigControl.ini of earlier versions is read once: its setting goes into Scanwright.ini at the start,
// and from then on only Scanwright.ini is written. The old file stays as it was.
TEST(ProgramSettingsFile, TakesOverRigControlIni) {
    ProgramOnFakeLine program;
    // The old format has no group line and ends its lines with CR LF.
    const QByteArray old = "Enabled=0\r\nPort=4600\r\nMaxClients=3\r\n";
    writeBytes(program.path("RigControl.ini"), old);
    restart(program);
    EXPECT_EQ(rigControlPortBox(program.window())->value(), 4600);
    EXPECT_EQ(program.controller->rigControl().clientLimits().maxClients, 3);
    EXPECT_FALSE(QFile::exists(program.path("Scanwright.ini"))) << "nothing is written before the start";
    ASSERT_TRUE(start(program));
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              "[RigControl]\nEnabled=0\nMaxClients=3\nPort=4600\n");

    // Changing the box is enough to store the setting; no Apply or close is needed.
    rigControlPortBox(program.window())->setValue(4601);
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              "[RigControl]\nEnabled=0\nMaxClients=3\nPort=4601\n");
    EXPECT_EQ(readBytes(program.path("RigControl.ini")), old);
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "9600,1\r\n");

    // The next start takes Scanwright.ini, whatever the old file says.
    restart(program);
    // 4601 comes from Scanwright.ini; 4600 would mean that the old file had been read again.
    EXPECT_EQ(rigControlPortBox(program.window())->value(), 4601);
}

TEST(ProgramSettingsFile, TheWindowIsKeptOnCloseAndPutBackOnStart) {
    ProgramOnFakeLine program;
    writeBytes(program.path("Scanwright.ini"),
               "[Window]\nHeight=500\nMaximised=0\nTab=3\nWidth=746\nX=24\nY=36\n");
    restart(program);
    ASSERT_TRUE(start(program));
    MainWindow& w = program.window();
    EXPECT_EQ(pageTabs(w)->currentIndex(), 3);
    EXPECT_EQ(w.geometry().topLeft(), QPoint(24, 36));
    EXPECT_FALSE(w.isMaximized());

    pageTabs(w)->setCurrentIndex(1);
    w.move(40, 50);
    // Read from the window and not assumed to be 40, 50: move() places the window with its frame,
    // while normalGeometry() leaves the frame out, so the two can differ.
    const QRect placed = w.normalGeometry();
    ASSERT_TRUE(w.close());
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              QStringLiteral("[RigControl]\nEnabled=0\nMaxClients=16\nPort=4532\n\n[Window]\nHeight=%1\n"
                             "Maximised=0\nTab=1\nWidth=%2\nX=%3\nY=%4\n")
                  .arg(placed.height())
                  .arg(placed.width())
                  .arg(placed.x())
                  .arg(placed.y())
                  .toUtf8());
}

// The SetUp page lists the system's serial devices; the one chosen is tied to the port number by Apply,
// opened from then on, and kept by its stable name.
TEST(ProgramSettingsFile, ADeviceChosenOnTheSetUpPageIsTiedToThePortNumber) {
    ProgramOnFakeLine program;
    const NoPortVariables noVariables;
    auto devices = std::make_unique<FixedDevices>();
    // Moving the pointer leaves the object where it is, so the count can still be read through
    // this reference. It must not be used after the restart below, which destroys the controller
    // that took the list.
    const FixedDevices& asked = *devices;
    program.controller->setSerialDevices(std::move(devices));
    MainWindow& w = program.window();
    DeviceChoiceList& list = *portDeviceList(w);
    QStringList entries;
    for (int i = 0; i < list.count(); ++i)
        entries << list.itemText(i) + " = " + list.itemData(i).toString();
    // Each entry reads "text = data". The usual device has empty data, which stands for no device
    // chosen.
    EXPECT_EQ(entries,
              QStringList({QStringLiteral("Usual for port 1: %1 = ").arg(devicePathForPort(1)),
                           "/dev/ttyS0 = /dev/ttyS0", "/dev/ttyUSB0: FT232R USB UART (FTDI) = " + ByIdName,
                           "/dev/ttyUSB1: USB-Serial Controller (Prolific) = /dev/ttyUSB1"}));
    EXPECT_EQ(list.currentIndex(), 0);
    EXPECT_EQ(list.accessibleName(), "Device");
    // Filling the list earlier has already asked some number of times, so only the increase is
    // checked.
    const int before = asked.asked;
    emit list.aboutToOpen();
    EXPECT_EQ(asked.asked, before + 1) << "the list is filled again as it opens";

    ASSERT_TRUE(start(program));
    list.setCurrentIndex(2);
    program.controller->applyPortSettings();
    // mid(3) passes over the first three calls and compares all that follow: the line is closed
    // before it gets its new name and speed, then opened again.
    EXPECT_EQ(program.port->calls().mid(3), QStringList({"close", "name " + ByIdName, "baud 9600", "open"}));
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              "[Ports]\n1=\"" + ByIdName.toUtf8() +
                  "\"\n\n[RigControl]\nEnabled=0\nMaxClients=16\nPort=4532\n");
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), "9600,1\r\n");

    // Port 2 has none chosen; back on port 1 the list shows the choice.
    portList(w)->setCurrentText("2");
    EXPECT_EQ(list.itemText(0), QStringLiteral("Usual for port 2: %1").arg(devicePathForPort(2)));
    EXPECT_EQ(list.currentIndex(), 0);
    portList(w)->setCurrentText("1");
    EXPECT_EQ(list.currentData().toString(), ByIdName);

    // The next start opens the chosen device; a variable set for the port still wins.
    restart(program);
    // The devices given earlier went with the old controller; without this the list would show
    // those of the machine running the test.
    program.controller->setSerialDevices(std::make_unique<FixedDevices>());
    EXPECT_EQ(portDeviceList(program.window())->currentData().toString(), ByIdName);
    ASSERT_TRUE(program.controller->loadMainWindow());
    EXPECT_EQ(program.port->calls().first(), "name " + ByIdName);
    // Set while the stored choice is still in Scanwright.ini, so the port's first call shows which
    // of the two wins.
    qputenv("SCANWRIGHT_PORT1", "fake-port-1");
    restart(program);
    ASSERT_TRUE(program.controller->loadMainWindow());
    EXPECT_EQ(program.port->calls().first(), "name fake-port-1");
    EXPECT_EQ(portDeviceList(program.window())->currentText(), "fake-port-1 (set by SCANWRIGHT_PORT1)");
    EXPECT_FALSE(portDeviceList(program.window())->isEnabled());
}

// A chosen adapter that is not plugged in now stays chosen, and the list says so.
TEST(ProgramSettingsFile, AChosenDeviceThatIsNotThereStaysChosen) {
    ProgramOnFakeLine program;
    const NoPortVariables noVariables;
    writeBytes(program.path("Scanwright.ini"), "[Ports]\n1=/dev/serial/by-id/usb-gone\n");
    restart(program);
    program.controller->setSerialDevices(std::make_unique<FixedDevices>());
    DeviceChoiceList& list = *portDeviceList(program.window());
    // The usual entry, the three devices present, and one added for the missing device.
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.currentText(), "/dev/serial/by-id/usb-gone (not there now)");
    EXPECT_EQ(list.currentData().toString(), "/dev/serial/by-id/usb-gone");
}

TEST(RadioAnswering, TheStatusBarSaysWhetherTheRadioAnswers) {
    const struct {
        FakeSerialPort::Responder responder;
        QString panel;
        QString tip;
        QString mode;
    } cases[] = {
        {noBanksOn, "Radio: answering", "", "SCANNING"},
        {[](const QByteArray&) { return QByteArray(); }, "Radio: not answering on fake-port-1 at 9600",
         "Check that the radio is in remote mode (hold its Remote button for 2 seconds), that the cable is "
         "plugged in, and that the port (fake-port-1) and speed on the SetUp page are the radio's.",
         ""},
    };
    for (const auto& c : cases) {
        ProgramOnFakeLine program("9600,1\r\n", LinkTimings{.replyLimitMs = 50});
        // Replaces the fixture's answer before the start, because the first question to the radio
        // is asked during it.
        program.port->setResponder(c.responder);
        EXPECT_EQ(radioPanel(program.window())->text(), "");
        // A silent radio does not stop the program: it still starts, here after the short reply
        // limit of 50 ms.
        ASSERT_TRUE(start(program));
        EXPECT_EQ(radioPanel(program.window())->text(), c.panel);
        EXPECT_EQ(radioPanel(program.window())->toolTip(), c.tip);
        EXPECT_EQ(modePanel(program.window())->text(), c.mode);
        EXPECT_EQ(radioPanel(program.window())->accessibleName(), "Radio");
    }
}

TEST(RadioAnswering, ARadioThatFallsSilentIsToldAndOneThatSpeaksAgainToo) {
    ProgramOnFakeLine program("19200,1\r\n", LinkTimings{.replyLimitMs = 100, .silenceLimitMs = 50});
    ASSERT_TRUE(start(program));
    MainWindow& w = program.window();
    ASSERT_EQ(radioPanel(w)->text(), "Radio: answering");
    // The test sends nothing here; the panel has to change by itself once the radio has been quiet
    // for longer than silenceLimitMs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return radioPanel(w)->text() != "Radio: answering"; }, WaitLimitMs));
    EXPECT_EQ(radioPanel(w)->text(), "Radio: not answering on fake-port-1 at 19200");
    EXPECT_EQ(modePanel(w)->text(), "SCANNING") << "the mode it was last set to";
    // A line the radio sends unasked counts as a sign of life. The panel is read straight
    // afterwards without a wait, so it must already have changed when inject returns.
    program.port->inject("C001  04625925 TF DFDF\r");
    EXPECT_EQ(radioPanel(w)->text(), "Radio: answering");
    EXPECT_EQ(radioPanel(w)->toolTip(), "");
}

} // namespace
} // namespace scanwright
