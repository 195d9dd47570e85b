// Working with other radio software from the window: the channel list to and from CSV on the
// "Frequencies" page, the rig-control setting on the SetUp page, and the real rig-control client of
// the open-source rig library tuning the simulated radio through the program.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "rigctl/rig_control_server.h"
#include "sim/radio_simulator.h"
#include "window_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// The longest a wait may take. A wait ends as soon as its condition holds, so only a failing test
// uses up the time.
constexpr int WaitLimitMs = 20000;

// The line an export starts with: 21 columns, of which the last three, Bank, Trunk and Delay, hold
// what the channel file keeps beside name, frequency and comment. Lines end in CR LF.
const QByteArray Header =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE,Bank,Trunk,Delay\r\n";

TEST(Interop, NewControlsCarryTheirNames) {
    ProgramOnFakeLine program;
    MainWindow& w = program.window();
    const struct {
        QWidget* control;
        const char* objectName;
        const char* accessibleName;
    } cases[] = {
        {exportCsvButton(w), "CommandExportCsv", "Export CSV…"},
        {importCsvButton(w), "CommandImportCsv", "Import CSV…"},
        {rigControlBox(w), "CheckRigControl", "Allow rig control on port"},
        {rigControlPortBox(w), "TextRigControlPort", "Rig control port"},
        {rigControlState(w), "LabelRigControlState", "Rig control state"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.control->objectName(), QString::fromUtf8(c.objectName));
        EXPECT_EQ(c.control->accessibleName(), QString::fromUtf8(c.accessibleName));
    }
    EXPECT_FALSE(rigControlBox(w)->isChecked());
    EXPECT_EQ(rigControlPortBox(w)->value(), 4532);
    EXPECT_FALSE(program.controller->rigControl().isListening());
}

TEST(Interop, ExportWritesTheChannelsAndImportCountsAsAnEdit) {
    ProgramOnFakeLine program;
    writeBytes(program.path("Pro2052.scb"),
               "1,1,\"01554750\",\"KNFX612\",\"TF\",\"DF\",\"County dispatch\",0,0,0\r\n");
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.controller->hasStarted(); }, WaitLimitMs));
    MainController& controller = *program.controller;
    MainWindow& w = program.window();

    QString suggested;
    controller.askCsvExportPath = [&](const QString& offered) {
        suggested = offered;
        return program.path("list.csv");
    };
    exportCsvButton(w)->click();
    EXPECT_EQ(suggested, program.path("Pro2052.csv"));
    EXPECT_EQ(
        readBytes(program.path("list.csv")),
        Header + "1,KNFX612,155.475000,,0.000000,,88.5,88.5,023,NN,FM,5.00,,County dispatch,,,,,1,TF,DF\r\n");
    EXPECT_EQ(clockStatusBar(w)->currentMessage(),
              QStringLiteral("Wrote 1 channel to %1.").arg(program.path("list.csv")));

    QStringList reports;
    QObject::connect(&controller, &MainController::problemWithList,
                     [&](const QString& text, const QList<ReportSection>& sections) {
                         reports << ListReport::summary(text, sections);
                     });
    writeBytes(program.path("in.csv"), "Location,Frequency,Name,Comment\n2,462.5625,GMRS,One\n3,,X,Nothing\n"
                                       "4,151.00625,\"Marine \"\"16\"\"\",\n");
    controller.askCsvImportPath = [&] { return program.path("in.csv"); };
    importCsvButton(w)->click();
    EXPECT_EQ(controller.database().channels[2].frequency, FieldValue::text("04625625"));
    EXPECT_EQ(controller.database().channelGrid.cell(2, 4), QStringLiteral("GMRS"));
    EXPECT_EQ(controller.database().channelGrid.cell(4, 4), QStringLiteral("Marine '16'"));
    EXPECT_EQ(reports,
              QStringList({QStringLiteral("Imported 2 channels from %1; Save File keeps them.\n\n"
                                          "These rows could not be used:\nLine 3: No frequency.\n\n"
                                          "These rows were imported with a change:\nLine 4: 151.00625 "
                                          "MHz was rounded to 151.0063 MHz, the radio's nearest step of "
                                          "100 Hz; the name \"Marine \"16\"\" became \"Marine '16'\".")
                               .arg(program.path("in.csv"))}));

    QStringList asked;
    controller.askToSave = [&](const QString& question) {
        asked << question;
        return MainController::SaveChoice::Cancel;
    };
    EXPECT_FALSE(w.close());
    EXPECT_EQ(asked.size(), 1);
}

TEST(Interop, AnImportWithNothingUsableIsNoEdit) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.controller->hasStarted(); }, WaitLimitMs));
    MainController& controller = *program.controller;
    QStringList reports;
    QObject::connect(&controller, &MainController::problemWithList,
                     [&](const QString& text, const QList<ReportSection>& sections) {
                         reports << ListReport::summary(text, sections);
                     });
    writeBytes(program.path("bad.csv"), "Location,Frequency\n0,462.5625\n");
    controller.askCsvImportPath = [&] { return program.path("bad.csv"); };
    QStringList questions;
    controller.askToPlaceFromChannelOne = [&](const QString& question) {
        questions << question;
        return false;
    };
    importCsvButton(program.window())->click();
    EXPECT_EQ(questions,
              QStringList(QStringLiteral("%1 has 1 row at location 0, as lists from radios that number "
                                         "their memories from 0 do; such rows cannot go in by their "
                                         "Location.\nPlace the rows from channel 1 on, in the order of "
                                         "the file?")
                              .arg(program.path("bad.csv"))));
    EXPECT_EQ(reports,
              QStringList({QStringLiteral("Nothing was imported from %1.\n\nThese rows could not be used:"
                                          "\nLine 2: Location \"0\" is not a channel from 1 to 1000.")
                               .arg(program.path("bad.csv"))}));
    int asked = 0;
    controller.askToSave = [&](const QString&) {
        ++asked;
        return MainController::SaveChoice::Cancel;
    };
    EXPECT_TRUE(program.window().close());
    EXPECT_EQ(asked, 0);
}

TEST(Interop, TheRigControlSettingIsKeptInTheProgramsSettingsFile) {
    ProgramOnFakeLine program("19200,2\r\n");
    MainController& controller = *program.controller;
    MainWindow& w = program.window();
    controller.allowRigControlForThisRun(0);
    ASSERT_TRUE(controller.rigControl().isListening());
    const quint16 port = controller.rigControl().port();
    EXPECT_TRUE(rigControlBox(w)->isChecked());
    EXPECT_EQ(rigControlPortBox(w)->value(), port);
    EXPECT_EQ(rigControlState(w)->text(), QStringLiteral("Listening on 127.0.0.1 port %1.").arg(port));
    // For this run only: nothing is stored.
    EXPECT_FALSE(QFile::exists(program.path("Scanwright.ini")));

    rigControlBox(w)->setChecked(false);
    EXPECT_FALSE(controller.rigControl().isListening());
    EXPECT_EQ(rigControlState(w)->text(), QStringLiteral("Rig control is off."));
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              QStringLiteral("[RigControl]\nEnabled=0\nMaxClients=16\nPort=%1\n").arg(port).toUtf8());

    // A port that was free a moment ago may have been taken since: try a few.
    quint16 chosen = 0;
    for (int attempt = 0; attempt < 5 && !controller.rigControl().isListening(); ++attempt) {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
        chosen = probe.serverPort();
        probe.close();
        rigControlPortBox(w)->setValue(chosen);
        rigControlBox(w)->setChecked(true);
    }
    ASSERT_TRUE(controller.rigControl().isListening());
    EXPECT_EQ(controller.rigControl().port(), chosen);
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              QStringLiteral("[RigControl]\nEnabled=1\nMaxClients=16\nPort=%1\n").arg(chosen).toUtf8());
    EXPECT_EQ(readBytes(program.path("Zuzurivu.ini")), QByteArray("19200,2\r\n"));
    EXPECT_FALSE(QFile::exists(program.path("RigControl.ini")));

    // The next start reads the setting back; the number of clients, set in the file by hand, stays
    // through a change on the page.
    program.controller.reset();
    writeBytes(program.path("Scanwright.ini"),
               QStringLiteral("[RigControl]\nEnabled=0\nMaxClients=3\nPort=%1\n").arg(chosen).toLatin1());
    MainController next(program.folder.path(), std::make_unique<FakeSerialPort>());
    EXPECT_FALSE(rigControlBox(next.window())->isChecked());
    EXPECT_EQ(rigControlPortBox(next.window())->value(), chosen);
    EXPECT_EQ(next.rigControl().clientLimits().maxClients, 3);
    rigControlBox(next.window())->setChecked(true);
    EXPECT_EQ(readBytes(program.path("Scanwright.ini")),
              QStringLiteral("[RigControl]\nEnabled=1\nMaxClients=3\nPort=%1\n").arg(chosen).toUtf8());
}

TEST(Interop, AStoredPortInUseIsSaidOnceTheProgramHasStarted) {
    QTcpServer holder;
    ASSERT_TRUE(holder.listen(QHostAddress::LocalHost, 0));
    const quint16 taken = holder.serverPort();
    ProgramOnFakeLine program;
    writeBytes(program.path("RigControl.ini"),
               QStringLiteral("Enabled=1\r\nPort=%1\r\n").arg(taken).toLatin1());
    auto* port = new FakeSerialPort;
    port->setDelivery(FakeSerialPort::Delivery::Immediate);
    port->setResponder(noBanksOn);
    program.controller.reset();
    program.controller =
        std::make_unique<MainController>(program.folder.path(), std::unique_ptr<SerialPort>(port));
    MainController& controller = *program.controller;
    QStringList problems;
    QObject::connect(&controller, &MainController::problem, [&](const QString& text) { problems << text; });
    EXPECT_TRUE(rigControlBox(controller.window())->isChecked());
    EXPECT_EQ(rigControlPortBox(controller.window())->value(), taken);

    ASSERT_TRUE(controller.loadMainWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return controller.hasStarted(); }, WaitLimitMs));
    EXPECT_FALSE(controller.rigControl().isListening());
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(problems[0].startsWith(
        QStringLiteral("Rig control could not listen on 127.0.0.1 port %1: ").arg(taken)))
        << problems[0].toStdString();
    EXPECT_TRUE(problems[0].endsWith(QStringLiteral(". Choose another port on the SetUp page.")));
    EXPECT_EQ(rigControlState(controller.window())->text(),
              QStringLiteral("Not listening: port %1 cannot be had.").arg(taken));
    EXPECT_EQ(readBytes(program.path("RigControl.ini")),
              QStringLiteral("Enabled=1\r\nPort=%1\r\n").arg(taken).toLatin1());
}

// The program on the simulated radio, tuned by the rig library's own client (Debian's
// libhamlib-utils, which tools/deps.sh installs) through the network rig model.
TEST(Interop, TheRigControlClientTunesTheRadioThroughTheProgram) {
    const QString rigctl = QStandardPaths::findExecutable(QStringLiteral("rigctl"));
    ASSERT_FALSE(rigctl.isEmpty()) << "rigctl is missing: install libhamlib-utils (bash tools/deps.sh)";
    ProgramOnSimulatedRadio program;
    ASSERT_NO_FATAL_FAILURE(program.makeProgram(SimOptions{.dataDirectory = program.folder.path()}));
    ASSERT_NO_FATAL_FAILURE(program.startProgram());
    MainController& controller = *program.controller;
    const RadioSimulator& simulator = *program.simulator;
    controller.allowRigControlForThisRun(0);
    ASSERT_TRUE(controller.rigControl().isListening());

    // The client runs while the program answers it: the test waits with the event loop running.
    QProcess client;
    client.start(rigctl, {"-m", "2", "-r", QStringLiteral("127.0.0.1:%1").arg(controller.rigControl().port()),
                          "F", "462562500", "f", "m", "t"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, WaitLimitMs))
        << "rigctl did not end";
    const QByteArray errors = client.readAllStandardError();
    EXPECT_EQ(client.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(client.exitCode(), 0) << errors.toStdString();
    EXPECT_EQ(client.readAllStandardOutput(), QByteArray("462562500\nFM\n15000\n0\n"))
        << errors.toStdString();

    ASSERT_TRUE(
        QTest::qWaitFor([&] { return simulator.receivedCommands().contains("RF04625625"); }, WaitLimitMs));
    const QList<QByteArray> sent = simulator.receivedCommands();
    EXPECT_EQ(sent.at(sent.indexOf("RF04625625") - 1), QByteArray("KEY01"));
    EXPECT_EQ(modePanel(controller.window())->text(), QStringLiteral("MANUAL"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return controller.rigControl().clientCount() == 0; }, WaitLimitMs));
}

} // namespace
