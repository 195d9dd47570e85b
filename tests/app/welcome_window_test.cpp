// The welcome window of the first start in a new data folder, and its three choices.
#include "app/clock_status_bar.h"
#include "app/data_folder.h"
#include "app/device_choice_list.h"
#include "app/list_editing.h"
#include "app/welcome_binder.h"
#include "app/welcome_window.h"
#include "link/serial_devices.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Checks when the welcome window opens and what its three choices do to the files, the line and
// the status bar. `FirstStart` puts the controller in the state of a first start, with a fixed
// device list, and waits until start-up has ended; the tests then click the window's buttons or
// call `WelcomeBinder` directly. Problems are gathered in `warnings`, while the fake port records
// its calls and bytes. The port variables belong to the whole process, so the fixture has to put
// them back.
constexpr int WaitLimitMs = 20000;

class TwoDevices : public SerialDeviceList {
public:
    // One device has only a path, the other also a description, a maker and a by-id link, so that
    // both ways of listing a device are covered.
    QList<SerialDevice> devices() const override {
        return {{"/dev/ttyS0", "", "", ""},
                {"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0"}};
    }
};

// A first start in a new data folder: Zuzurivu.ini written, the welcome window asked for, the system's
// devices replaced by two of the test's own, the port variables taken away so that the list offers them.
struct FirstStart : ProgramOnFakeLine {
    QStringList warnings;

    FirstStart()
        : ProgramOnFakeLine(QByteArray{}) {
        qunsetenv("SCANWRIGHT_PORT1");
        qunsetenv("SCANWRIGHT_PORT2");
        // The result shows that the settings file was really written, which is what makes this a
        // first start and gives the note its subject.
        EXPECT_TRUE(prepareDataFolder(folder.path()).settingsWritten);
        // The device list, the note and the request for the welcome window are all set before
        // `loadMainWindow`, so that start-up finds them in place.
        controller->setSerialDevices(std::make_unique<TwoDevices>());
        controller->showOnStart(settingsWrittenMessage());
        controller->welcomeOnStart();
        controller->welcome().setSamplesFolder(QStringLiteral(SCANWRIGHT_SAMPLES));
        // Connected before the window loads, so problems raised during start-up are gathered too.
        QObject::connect(controller.get(), &MainController::problem,
                         [this](const QString& text) { warnings << text; });
        EXPECT_TRUE(controller->loadMainWindow());
        EXPECT_TRUE(QTest::qWaitFor([this] { return controller->hasStarted(); }, WaitLimitMs));
    }
    // Later tests in the same process expect these names. The destructor also undoes the values
    // that the simulated radio test puts there.
    ~FirstStart() {
        qputenv("SCANWRIGHT_PORT1", "fake-port-1");
        qputenv("SCANWRIGHT_PORT2", "fake-port-2");
    }
    // The connection made in the constructor holds `this`, and the destructor changes the
    // environment, so a copy would break both.
    FirstStart(const FirstStart&) = delete;
    FirstStart& operator=(const FirstStart&) = delete;
    WelcomeWindow* welcome() { return controller->welcome().window(); }
};

// Joins what the user reads with the data stored behind it. An entry without data ends in " = ",
// as the usual device of port 1 does.
QStringList items(const QComboBox& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.itemText(i) + " = " + list.itemData(i).toString();
    return texts;
}

} // namespace

TEST(WelcomeWindow, OpensOnTheFirstStartWithTheNoteWholeAndThreeChoices) {
    FirstStart program;
    WelcomeWindow* welcome = program.welcome();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->isVisible());
    EXPECT_EQ(welcome->windowTitle(), "Welcome to Scanwright");
    EXPECT_TRUE(welcome->noteLabel->isVisibleTo(welcome));
    EXPECT_EQ(welcome->noteLabel->text(), settingsWrittenMessage());
    EXPECT_TRUE(welcome->noteLabel->wordWrap()) << "the note is shown whole, not cut";
    EXPECT_EQ(welcome->connectButton->text(), "&Connect the radio");
    EXPECT_EQ(welcome->simulateButton->text(), "&Try it with the simulated radio");
    EXPECT_EQ(welcome->samplesButton->text(), "&Start from the sample channel list");
    EXPECT_EQ(welcome->connectButton->accessibleName(), "Connect the radio");
    EXPECT_EQ(
        items(*welcome->deviceList),
        QStringList({"Usual for port 1: /dev/ttyS0 = ", "/dev/ttyS0 = /dev/ttyS0",
                     "/dev/ttyUSB0: FT232R USB UART (FTDI) = /dev/serial/by-id/usb-FTDI_FT232R-if00-port0"}));
    EXPECT_TRUE(welcome->samplesButton->isEnabled());
    // The fixture sets no starter for the simulated radio, and the button stays off without one.
    EXPECT_FALSE(welcome->simulateButton->isEnabled()) << "no simulated radio to start in this program";
    // The status bar keeps the note too.
    EXPECT_EQ(clockStatusBar(program.window())->currentMessage(), settingsWrittenMessage());

    // Closed, Help, Welcome brings it back.
    welcome->closeButton->click();
    EXPECT_FALSE(welcome->isVisible());
    welcomeAction(program.window())->trigger();
    EXPECT_TRUE(welcome->isVisible());
}

TEST(WelcomeWindow, DoesNotOpenOnALaterStart) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    // The wait gives the check below its meaning: before start-up has ended, the window could be
    // missing merely because its turn had not come.
    ASSERT_TRUE(QTest::qWaitFor([&program] { return program.controller->hasStarted(); }, WaitLimitMs));
    EXPECT_EQ(program.controller->welcome().window(), nullptr);
}

// The sample lists are copied into the data folder and loaded; a second time they would replace what
// is there, so the choice rests and says why.
TEST(WelcomeWindow, StartsFromTheSampleListsWhereTheyReplaceNothing) {
    FirstStart program;
    WelcomeWindow* welcome = program.welcome();
    ASSERT_NE(welcome, nullptr);
    welcome->samplesButton->click();
    // Checked first, so that a failed copy shows its reason ahead of the file differences.
    EXPECT_EQ(program.warnings, QStringList());
    for (const QString& name : WelcomeBinder::SampleFiles)
        EXPECT_EQ(readBytes(program.path(name)), readBytes(QStringLiteral(SCANWRIGHT_SAMPLES "/") + name))
            << name.toStdString();
    const Database& data = program.controller->database();
    EXPECT_EQ(data.channels[1].description.toText(), "County dispatch");
    EXPECT_EQ(data.channelGrid.cell(1, 7), "County dispatch");
    // Loading the samples counts as opening lists, not as editing them: nothing is left to save
    // and nothing to undo.
    EXPECT_FALSE(data.channelsModified());
    EXPECT_EQ(program.controller->listEditing().undoStack().count(), 0);
    EXPECT_EQ(clockStatusBar(program.window())->currentMessage(),
              QStringLiteral("The sample lists are in %1: Pro2052.scb, Bank.dat and Pro2052.tkb.")
                  .arg(program.folder.path()));
    EXPECT_FALSE(welcome->samplesButton->isEnabled());
    EXPECT_EQ(welcome->samplesState->text(),
              "The data folder already holds Bank.dat: the sample lists are not copied over it.");
    // The binder refuses by itself, with the same text as the label, so the files are protected
    // even when the call does not come through the disabled button.
    EXPECT_EQ(program.controller->welcome().startFromSamples(),
              "The data folder already holds Bank.dat: the sample lists are not copied over it.");
}

TEST(WelcomeWindow, TheSampleListsReplaceNoChangesAndNeedTheirFolder) {
    FirstStart program;
    WelcomeBinder& welcome = program.controller->welcome();
    welcome.setSamplesFolder(program.path("nowhere"));
    EXPECT_EQ(welcome.samplesProblem(), QStringLiteral("The sample lists are not installed (%1 is missing).")
                                            .arg(program.path("nowhere/Bank.dat")));
    // With the real folder back and no list file in the way, the unsaved channel is the only
    // obstacle left.
    welcome.setSamplesFolder(QStringLiteral(SCANWRIGHT_SAMPLES));
    Database& data = program.controller->database();
    data.setChannel(5, {FieldValue::number(5), {}, FieldValue::text("04625625"), {}, {}, {}, {}, {}, {}, {}});
    EXPECT_EQ(welcome.startFromSamples(),
              "The lists hold changes that are not saved: the sample lists would replace them.");
    // The refusal comes before any copying: no channel file has appeared, and the edited channel
    // keeps its frequency.
    EXPECT_FALSE(QFile::exists(program.path("Pro2052.scb")));
    EXPECT_EQ(data.channels[5].frequency.toText(), "04625625");
}

// Connect the radio ties the device chosen to the port number and opens it, as Apply does.
TEST(WelcomeWindow, ConnectTheRadioAppliesTheDeviceChosen) {
    FirstStart program;
    WelcomeWindow* welcome = program.welcome();
    ASSERT_NE(welcome, nullptr);
    // Index 2 is the USB device: index 0 is the usual device of port 1 and index 1 is /dev/ttyS0.
    welcome->deviceList->setCurrentIndex(2);
    program.port->clearWritten();
    welcome->connectButton->click();
    // The port also recorded the calls of start-up. Cutting at the last "close" leaves only the
    // reopening: close, name, speed, open.
    EXPECT_EQ(
        program.port->calls().mid(program.port->calls().lastIndexOf("close")),
        QStringList({"close", "name /dev/serial/by-id/usb-FTDI_FT232R-if00-port0", "baud 9600", "open"}));
    // Eleven bytes are exactly IDN, QUN and SB with their line ends (4 + 4 + 3); whatever the
    // program sends afterwards does not matter here.
    EXPECT_EQ(program.port->written().left(11), "IDN\rQUN\rSB\r");
    EXPECT_EQ(pageTabs(program.window())->currentIndex(), 3);
    EXPECT_EQ(portDeviceList(program.window())->currentData().toString(),
              "/dev/serial/by-id/usb-FTDI_FT232R-if00-port0");
    // The by-id link is kept rather than /dev/ttyUSB0, because the system may number USB devices
    // differently the next time they are plugged in.
    EXPECT_TRUE(readBytes(program.path("Scanwright.ini"))
                    .startsWith("[Ports]\n1=\"/dev/serial/by-id/usb-FTDI_FT232R-if00-port0\"\n"));
    EXPECT_FALSE(welcome->isVisible());
}

// Try it with the simulated radio: the program's starter runs and the line opens on the device it names.
TEST(WelcomeWindow, TryItWithTheSimulatedRadioOpensTheLineOnIt) {
    FirstStart program;
    int started = 0;
    QString failure = QStringLiteral("no pseudo-terminal");
    // The starter returns the reason for a failure, and an empty text means success. It reads
    // `failure` by reference, so clearing that variable makes the second click succeed.
    program.controller->welcome().setSimulatedRadioStarter([&] {
        ++started;
        if (failure.isEmpty()) {
            // The device name reaches the program through the port variables, which is why the
            // line is then opened under the name simulated-radio.
            qputenv("SCANWRIGHT_PORT1", "simulated-radio");
            qputenv("SCANWRIGHT_PORT2", "simulated-radio");
        }
        return failure;
    });
    welcomeAction(program.window())->trigger();
    WelcomeWindow* welcome = program.welcome();
    ASSERT_TRUE(welcome->simulateButton->isEnabled());
    welcome->simulateButton->click();
    EXPECT_EQ(program.warnings, QStringList{"The simulated radio could not be started: no pseudo-terminal"});
    EXPECT_TRUE(welcome->isVisible());

    failure.clear();
    welcome->simulateButton->click();
    // A failed start leaves the window open and the button usable, so the second click runs the
    // starter again.
    EXPECT_EQ(started, 2);
    EXPECT_EQ(program.port->calls().mid(program.port->calls().lastIndexOf("close")),
              QStringList({"close", "name simulated-radio", "baud 9600", "open"}));
    EXPECT_EQ(clockStatusBar(program.window())->currentMessage(),
              "The simulated radio answers on simulated-radio until the program ends.");
    EXPECT_FALSE(welcome->isVisible());
    // Passes when there is no settings file as well as when the file does not mention the
    // simulated radio.
    EXPECT_FALSE(QFile::exists(program.path("Scanwright.ini")) &&
                 readBytes(program.path("Scanwright.ini")).contains("simulated-radio"))
        << "the simulated radio is no device to keep";
}
