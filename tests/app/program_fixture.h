#pragma once

#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_controller.h"
#include "link/qt_serial_port.h"
#include "sim/radio_simulator.h"
#include "support/fake_serial_port.h"
#include "support/files.h"
#include "support/run_to_end.h"
#include "window_controls.h"

#include <QAbstractButton>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace scanwright {

// Upload Channels and Download Channels start without their question; the tests of the question answer
// it themselves.
inline void startTransfersUnasked(MainController& controller) {
    controller.askToStartTransfer = [](const QString&, const QString&) {
        return Prompts::StartAnswer{.start = true, .askAgain = true};
    };
}

// Puts the sample Zuzurivu.ini and data files into `folder`, as a user's working folder holds them.
inline void copySampleFiles(const QTemporaryDir& folder) {
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"Zuzurivu.ini", "Bank.dat", "Pro2052.scb", "Pro2052.tkb"})
        ASSERT_TRUE(QFile::copy(QStringLiteral(SCANWRIGHT_SAMPLES "/") + name, folder.filePath(name)))
            << name;
}

inline QByteArray noBanksOn(const QByteArray& command) {
    return command == "SB" ? QByteArray("SB   \r") : QByteArray();
}

// The bank numbers the window's indicators show, in bank order.
inline QStringList litIndicators(MainWindow& window) {
    QStringList lit;
    for (int bank = 1; bank <= 20; ++bank)
        if (!frontPanel(window)->bankIndicator(bank)->text().isEmpty())
            lit << frontPanel(window)->bankIndicator(bank)->text();
    return lit;
}

// The program in a working folder of its own, on a fake line that answers at once; unless a test
// says otherwise it answers "SB" with no bank on, so that start-up finds its answer. Port 1 and
// port 2 name devices of the test's own. Zuzurivu.ini holds `ini` (no file for a null text); put
// the data files in with writeBytes(path(...)) before start().
struct ProgramOnFakeLine {
    QTemporaryDir folder;
    FakeSerialPort* port = new FakeSerialPort;
    std::unique_ptr<MainController> controller;

    explicit ProgramOnFakeLine(const QByteArray& ini = "9600,1\r\n", LinkTimings timings = {}) {
        qputenv("SCANWRIGHT_PORT1", "fake-port-1");
        qputenv("SCANWRIGHT_PORT2", "fake-port-2");
        if (!ini.isNull())
            writeBytes(path("Zuzurivu.ini"), ini);
        port->setDelivery(FakeSerialPort::Delivery::Immediate);
        port->setResponder(noBanksOn);
        controller =
            std::make_unique<MainController>(folder.path(), std::unique_ptr<SerialPort>(port), timings);
        startTransfersUnasked(*controller);
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    MainWindow& window() { return controller->window(); }
    // Runs the events until every operation asked of the radio has ended.
    bool finishOperations() { return scanwright::finishOperations(controller->session()); }
};

// Short pauses between the commands of a transfer, and a reply limit that holds under the sanitizers.
inline constexpr LinkTimings TransferTimings{.bankSettleMs = 100, .uploadSettleMs = 1, .replyLimitMs = 3000};

// The program in a working folder holding the sample files, on the simulated radio: the radio on a
// pseudo-terminal answering from its own thread, port 1 naming it, the program's real serial port
// code. A suite's fixture derives from it; a test alone makes one and calls its steps under
// ASSERT_NO_FATAL_FAILURE.
struct ProgramOnSimulatedRadio {
    // Declared in this order so that the program lets go of the line before the radio closes it.
    QTemporaryDir folder;
    std::unique_ptr<RadioSimulator> simulator;
    std::unique_ptr<MainController> controller;

    ProgramOnSimulatedRadio() = default;
    ProgramOnSimulatedRadio(const ProgramOnSimulatedRadio&) = delete;
    ProgramOnSimulatedRadio& operator=(const ProgramOnSimulatedRadio&) = delete;
    ~ProgramOnSimulatedRadio() {
        controller.reset();
        simulator.reset();
        qunsetenv("SCANWRIGHT_PORT1");
    }

    // A radio started with the options, a new one in place of any before, and port 1 naming it.
    void startRadio(const SimOptions& options) {
        simulator = std::make_unique<RadioSimulator>(options);
        ASSERT_TRUE(simulator->start()) << simulator->errorText().toStdString();
        qputenv("SCANWRIGHT_PORT1", QFile::encodeName(simulator->devicePath()));
    }
    // The sample files in the folder, the radio started, and the program made on port 1, not started.
    void makeProgram(const SimOptions& options, const LinkTimings& timings = {}) {
        ASSERT_NO_FATAL_FAILURE(copySampleFiles(folder));
        ASSERT_NO_FATAL_FAILURE(startRadio(options));
        controller =
            std::make_unique<MainController>(folder.path(), std::make_unique<QtSerialPort>(), timings);
        startTransfersUnasked(*controller);
    }
    // Start-up goes on once the radio has answered which banks are on.
    void startProgram() {
        ASSERT_TRUE(controller->loadMainWindow()) << controller->errorText().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([this] { return controller->hasStarted(); }, RunLimitMs));
    }
    MainWindow& window() { return controller->window(); }
    // Clicks the button and waits until the transfer it starts has ended.
    void transfer(QAbstractButton* button) {
        button->click();
        ASSERT_TRUE(finishOperations(controller->session()));
    }
};

} // namespace scanwright
