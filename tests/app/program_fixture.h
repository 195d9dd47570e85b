#pragma once

#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_controller.h"
#include "support/fake_serial_port.h"
#include "support/files.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace scanwright {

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
        if (!window.frontPanel->bankIndicator(bank)->text().isEmpty())
            lit << window.frontPanel->bankIndicator(bank)->text();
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
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    MainWindow& window() { return controller->window(); }
    // Runs the events until every operation asked of the radio has ended.
    bool finishOperations() {
        return QTest::qWaitFor([this] { return !controller->session().isBusy(); }, 10000);
    }
};

} // namespace scanwright
