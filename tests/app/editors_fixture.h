#pragma once

// The window on data files of its own, shared by the suites of its editors: the channel editor, the bank
// editor, the trunk ID editor, and what they share (refused input, unsaved changes).
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/main_controller.h"
#include "support/fake_serial_port.h"
#include "support/files.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace scanwright::editor_tests {

using SaveChoice = MainController::SaveChoice;
// Texts are compared as standard strings, which the test framework prints readably (a file with a
// diff of its lines).
using Texts = std::vector<std::string>;

inline std::string fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

inline std::string linesFile(int count, const std::function<QByteArray(int)>& line) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += line(n) + "\r\n";
    return bytes.toStdString();
}

// The file with line n (1-based) replaced.
inline std::string withLine(const std::string& bytes, int n, const QByteArray& replacement) {
    QList<QByteArray> lines = QByteArray::fromStdString(bytes).split('\n');
    lines[n - 1] = replacement + '\r';
    return lines.join('\n').toStdString();
}

// Slot n holds channel n in bank (n - 1) / 50 + 1, with even channels delayed; the three extra
// fields hold 7, 8 and 9. Written the way the program writes it, so a save gives it back.
inline QByteArray channelLine(int n) {
    return QStringLiteral("%1,%2,\"%3\",\"CALL%1\",\"TN\",\"%4\",\"Desc %1\",7,8,9")
        .arg(n)
        .arg((n - 1) / 50 + 1)
        .arg(4000000 + n, 8, 10, QLatin1Char('0'))
        .arg(n % 2 == 0 ? "DN" : "DF")
        .toLatin1();
}

inline const std::string channelFile = linesFile(1000, channelLine);
inline const std::string trunkIdFile =
    linesFile(1000, [](int n) { return QStringLiteral("\"Service %1\",\"ID %1\"").arg(n).toLatin1(); });
inline const std::string bankFile =
    linesFile(20, [](int n) { return QStringLiteral("\"Bank %1\",\"%2\"").arg(n).arg(n % 7).toLatin1(); });

// The program started in a working folder of its own with the three data files above, on a fake
// line. It answers the unsaved-changes question with 'answer' and keeps the questions asked.
struct Program {
    QTemporaryDir folder;
    FakeSerialPort* port = new FakeSerialPort;
    std::unique_ptr<MainController> controller;
    Texts questions;
    SaveChoice answer = SaveChoice::Cancel;

    explicit Program(const std::string& channels = channelFile) {
        qputenv("SCANWRIGHT_PORT1", "fake-port-1");
        writeBytes(path("Zuzurivu.ini"), "9600,1\r\n");
        writeBytes(path("Pro2052.scb"), QByteArray::fromStdString(channels));
        writeBytes(path("Pro2052.tkb"), QByteArray::fromStdString(trunkIdFile));
        writeBytes(path("Bank.dat"), QByteArray::fromStdString(bankFile));
        port->setDelivery(FakeSerialPort::Delivery::Immediate);
        port->setResponder([](const QByteArray& command) { return command == "SB" ? "SB   \r" : ""; });
        controller = std::make_unique<MainController>(folder.path(), std::unique_ptr<SerialPort>(port));
        controller->askToSave = [this](const QString& question) {
            questions.push_back(question.toStdString());
            return answer;
        };
        controller->askReportPdf = [](const QString& reason) {
            ADD_FAILURE() << "asked for a PDF: " << reason.toStdString();
            return QString();
        };
        EXPECT_TRUE(controller->loadMainWindow()) << controller->errorText().toStdString();
    }
    QString path(const QString& name) const { return folder.filePath(name); }
    MainWindow& window() { return controller->window(); }
    Database& data() { return controller->database(); }
    std::string message() { return clockStatusBar(window())->currentMessage().toStdString(); }
};

inline void showPageOf(MainWindow& window, QWidget* control) {
    for (int page = 0; page < pageTabs(window)->count(); ++page)
        if (pageTabs(window)->widget(page)->isAncestorOf(control))
            pageTabs(window)->setCurrentIndex(page);
}

// A click with the mouse on grid row 'row' (view row row - 1), column 0.
inline void clickRow(MainWindow& window, QTableView* grid, int row) {
    showPageOf(window, grid);
    const QModelIndex index = grid->model()->index(row - 1, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

inline void click(CaptionButton* button) {
    button->click();
}

inline Texts texts(const QStringList& list) {
    Texts result;
    for (const QString& text : list)
        result.push_back(text.toStdString());
    return result;
}

inline Texts channelFields(const MainWindow& w) {
    return texts({channelNumberField(w)->text(), channelBankField(w)->text(),
                  channelFrequencyField(w)->text(), channelCallSignField(w)->text(),
                  channelTypeList(w)->currentText(), channelDescriptionField(w)->text()});
}

inline Texts trunkIdFields(const MainWindow& w) {
    return texts({trunkIdRecordField(w)->text(), trunkIdServiceField(w)->text(), trunkIdField(w)->text()});
}

inline Texts gridRow(const GridModel& grid, int row) {
    Texts cells;
    for (int column = 0; column < grid.columns(); ++column)
        cells.push_back(grid.cell(row, column).toStdString());
    return cells;
}

inline Texts gridCells(const GridModel& grid) {
    Texts cells;
    for (int row = 0; row < grid.rows(); ++row)
        for (std::string& cell : gridRow(grid, row))
            cells.push_back(std::move(cell));
    return cells;
}

} // namespace scanwright::editor_tests
