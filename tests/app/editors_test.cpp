#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/main_controller.h"
#include "app/report_printer.h"
#include "db/channel_report.h"
#include "support/fake_serial_port.h"
#include "support/files.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace scanwright;

namespace {

using SaveChoice = MainController::SaveChoice;
// Texts are compared as standard strings, which the test framework prints readably (a file with a
// diff of its lines).
using Texts = std::vector<std::string>;

std::string fileText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "<missing>";
}

std::string linesFile(int count, const std::function<QByteArray(int)>& line) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n)
        bytes += line(n) + "\r\n";
    return bytes.toStdString();
}

// The file with line n (1-based) replaced.
std::string withLine(const std::string& bytes, int n, const QByteArray& replacement) {
    QList<QByteArray> lines = QByteArray::fromStdString(bytes).split('\n');
    lines[n - 1] = replacement + '\r';
    return lines.join('\n').toStdString();
}

// Slot n holds channel n in bank (n - 1) / 50 + 1, with even channels delayed; the three extra
// fields hold 7, 8 and 9. Written the way the program writes it, so a save gives it back.
QByteArray channelLine(int n) {
    return QStringLiteral("%1,%2,\"%3\",\"CALL%1\",\"TN\",\"%4\",\"Desc %1\",7,8,9")
        .arg(n)
        .arg((n - 1) / 50 + 1)
        .arg(4000000 + n, 8, 10, QLatin1Char('0'))
        .arg(n % 2 == 0 ? "DN" : "DF")
        .toLatin1();
}

const std::string channelFile = linesFile(1000, channelLine);
const std::string trunkIdFile =
    linesFile(1000, [](int n) { return QStringLiteral("\"Service %1\",\"ID %1\"").arg(n).toLatin1(); });
const std::string bankFile =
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
    std::string message() { return window().clockStatusBar->currentMessage().toStdString(); }
};

void showPageOf(MainWindow& window, QWidget* control) {
    for (int page = 0; page < window.pageTabs->count(); ++page)
        if (window.pageTabs->widget(page)->isAncestorOf(control))
            window.pageTabs->setCurrentIndex(page);
}

// A click with the mouse on grid row 'row' (view row row - 1), column 0.
void clickRow(MainWindow& window, QTableView* grid, int row) {
    showPageOf(window, grid);
    const QModelIndex index = grid->model()->index(row - 1, 0);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void click(CaptionButton* button) {
    button->click();
}

Texts texts(const QStringList& list) {
    Texts result;
    for (const QString& text : list)
        result.push_back(text.toStdString());
    return result;
}

Texts channelFields(const MainWindow& w) {
    return texts({w.channelNumberField->text(), w.channelBankField->text(), w.channelFrequencyField->text(),
                  w.channelCallSignField->text(), w.channelTypeList->currentText(),
                  w.channelDescriptionField->text()});
}

Texts trunkIdFields(const MainWindow& w) {
    return texts({w.trunkIdRecordField->text(), w.trunkIdServiceField->text(), w.trunkIdField->text()});
}

Texts gridRow(const GridModel& grid, int row) {
    Texts cells;
    for (int column = 0; column < grid.columns(); ++column)
        cells.push_back(grid.cell(row, column).toStdString());
    return cells;
}

Texts gridCells(const GridModel& grid) {
    Texts cells;
    for (int row = 0; row < grid.rows(); ++row)
        for (std::string& cell : gridRow(grid, row))
            cells.push_back(std::move(cell));
    return cells;
}

// Limits the size of any file this process writes, so a save fails half way even for root.
class FileSizeLimit {
public:
    FileSizeLimit() {
        getrlimit(RLIMIT_FSIZE, &saved);
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1024;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

struct PdfWord {
    double left, right, top;
    QString text;
};

// The words of each page of a PDF file with their places in points, as pdftotext reads them.
QList<QList<PdfWord>> pdfWords(const QString& pdf) {
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(60000) && reader.exitCode() == 0) << "pdftotext failed";
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression wordTag(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    QList<QList<PdfWord>> pages;
    for (const QRegularExpressionMatch& tag : wordTag.globalMatch(html)) {
        if (tag.captured(0).startsWith(QLatin1String("<page"))) {
            pages.append(QList<PdfWord>());
        } else if (!pages.isEmpty()) {
            QString text = tag.captured(4);
            text.replace("&quot;", "\"").replace("&apos;", "'").replace("&lt;", "<").replace("&gt;", ">");
            pages.last().append({tag.captured(1).toDouble(), tag.captured(3).toDouble(),
                                 tag.captured(2).toDouble(), text.replace("&amp;", "&")});
        }
    }
    return pages;
}

// The lines of a printed report page, each word put back in the print column where it stands.
// The rule of 112 hyphens on the third line gives the width of a character and the height of a
// line; a report set in a font whose characters differ in width does not come back whole.
Texts reportPageText(const QList<PdfWord>& page) {
    const auto rule = std::find_if(page.begin(), page.end(),
                                   [](const PdfWord& word) { return word.text == QString(112, u'-'); });
    if (page.isEmpty() || rule == page.end())
        return {"<no rule>"};
    const double characterWidth = (rule->right - rule->left) / 112;
    const double lineHeight = (rule->top - page.first().top) / 2;
    Texts lines;
    for (const PdfWord& word : page) {
        const auto line = static_cast<std::size_t>(std::lround((word.top - page.first().top) / lineHeight));
        const auto column = static_cast<std::size_t>(std::lround((word.left - rule->left) / characterWidth));
        lines.resize(std::max(lines.size(), line + 1));
        std::string& text = lines[line];
        if (text.size() > column)
            return {"<words overlap in line " + std::to_string(line + 1) + ">"};
        text.resize(column, ' ');
        text += word.text.toStdString();
    }
    return lines;
}

} // namespace

TEST(ChannelEditor, AClickOnRowNShowsTheChannelTheRowDisplays) {
    // Channels 1, 2 and 5: channel 5 goes into slot 5 and shows in row 5.
    Program program(
        (channelLine(1) + "\r\n" + channelLine(2) + "\r\n" + channelLine(5) + "\r\n").toStdString());
    MainWindow& w = program.window();
    const struct {
        int row;
        Texts fields;
    } cases[] = {
        {1, {"1", "1", "04000001", "CALL1", "TN", "Desc 1"}},
        {5, {"5", "1", "04000005", "CALL5", "TN", "Desc 5"}},
        {3, {"", "", "", "", "", ""}},
        {1000, {"", "", "", "", "", ""}},
        {2, {"2", "1", "04000002", "CALL2", "TN", "Desc 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        clickRow(w, w.channelGrid, c.row);
        EXPECT_EQ(channelFields(w), c.fields);
    }
}

TEST(ChannelEditor, TheStepperShowsItsSlotAndKeepsItsRange) {
    Program program;
    MainWindow& w = program.window();
    const struct {
        int value;
        Texts fields;
    } cases[] = {
        {12, {"12", "1", "04000012", "CALL12", "TN", "Desc 12"}},
        {1000, {"1000", "20", "04001000", "CALL1000", "TN", "Desc 1000"}},
        {0, {"", "", "", "", "", ""}}, // slot 0 is never filled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        w.channelStepper->setRange(0, 5000);
        w.channelStepper->setPageStep(3);
        w.channelStepper->setValue(c.value);
        EXPECT_EQ(channelFields(w), c.fields);
        EXPECT_EQ(w.channelStepper->maximum(), 1000);
        EXPECT_EQ(w.channelStepper->pageStep(), 10);
    }
}

TEST(ChannelEditor, UpdateWritesTheFieldsIntoTheSlotTheChannelFieldNames) {
    Program program;
    MainWindow& w = program.window();
    QAbstractItemModel& view = *w.channelGrid->model();
    EXPECT_EQ(view.headerData(5, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(view.headerData(6, Qt::Horizontal).toString(), "DEL");

    // Shown and written back at once: channel and bank become texts, the extras empty, the
    // slot keeps its own delay flag.
    clickRow(w, w.channelGrid, 12);
    click(w.updateChannelButton);
    EXPECT_EQ(view.headerData(5, Qt::Horizontal).toString(), "Type");
    EXPECT_EQ(view.headerData(6, Qt::Horizontal).toString(), "DEL");

    // Channel 60 (bank 2) edited and typed in as 7: slot 7 and row 7 get it with bank 2 and
    // slot 7's own delay flag; slot 60 stays.
    clickRow(w, w.channelGrid, 60);
    w.channelNumberField->setText("7");
    w.channelDescriptionField->setText("Edited");
    w.channelTypeList->setEditText("TF");
    click(w.updateChannelButton);
    EXPECT_EQ(gridRow(program.data().channelGrid, 7),
              Texts({"7", "7", "2", "04000060", "CALL60", "TF", "DF", "Edited"}));
    EXPECT_EQ(channelFields(w), Texts({"7", "2", "04000060", "CALL60", "TF", "Edited"}));

    click(w.saveChannelFileButton);
    std::string expected =
        withLine(channelFile, 12, R"("12","1","04000012","CALL12","TN","DN","Desc 12",,,)");
    expected = withLine(expected, 7, R"("7","2","04000060","CALL60","TF","DF","Edited",,,)");
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), expected);
}

TEST(ChannelEditor, DeleteThenSaveFileEmptiesTheRecordButForChannelAndExtras) {
    Program program;
    MainWindow& w = program.window();
    w.channelNumberField->setText("12");
    click(w.deleteChannelButton);
    EXPECT_EQ(gridRow(program.data().channelGrid, 12), Texts({"12", "12", "", "", "", "", "", ""}));
    EXPECT_EQ(w.channelNumberField->text().toStdString(), "12");

    w.radioTrunkList->setEditText("C");
    click(w.saveChannelFileButton);
    EXPECT_EQ(fileText(program.path("Pro2052.scb")),
              withLine(channelFile, 12, R"(12,"","","","","","",7,8,9)"));
    EXPECT_EQ(channelFields(w), Texts({"", "", "", "", "", ""}));
    EXPECT_EQ(w.radioTrunkList->currentText().toStdString(), "");
    EXPECT_NE(program.message().find("Pro2052.scb"), std::string::npos) << program.message();
}

TEST(ChannelEditor, GotoShowsTheSlotAndMakesItsRowTheCurrentCell) {
    Program program;
    MainWindow& w = program.window();
    w.gotoRecordField->setText("250");
    click(w.gotoRecordButton);
    EXPECT_EQ(channelFields(w), Texts({"250", "5", "04000250", "CALL250", "TN", "Desc 250"}));
    EXPECT_EQ(w.channelGrid->currentIndex().row(), 249);
    EXPECT_EQ(w.channelGrid->currentIndex().column(), 0);

    // An empty field does nothing at all.
    w.gotoRecordField->clear();
    w.channelNumberField->setText("typed");
    click(w.gotoRecordButton);
    EXPECT_EQ(w.channelNumberField->text().toStdString(), "typed");
    EXPECT_EQ(w.channelGrid->currentIndex().row(), 249);
    EXPECT_EQ(program.message(), "");
}

TEST(ChannelEditor, NewFileShowsTheFilesWindowAndSaveFileWritesTheBlankTable) {
    Program program;
    MainWindow& w = program.window();
    QWidget* files = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "Form3")
            files = window;
    ASSERT_NE(files, nullptr);
    struct ShowCounter : QObject {
        int shown = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            shown += event->type() == QEvent::Show;
            return false;
        }
    } counter;
    files->installEventFilter(&counter);

    w.channelStepper->setValue(5);
    w.radioTrunkList->setEditText("B");
    click(w.newChannelFileButton);
    EXPECT_EQ(counter.shown, 1);
    EXPECT_FALSE(files->isVisible());
    EXPECT_EQ(channelFields(w), Texts({"", "", "", "", "", ""}));
    EXPECT_EQ(w.radioTrunkList->currentText().toStdString(), "");
    EXPECT_TRUE(fileText(program.path("Pro2052.scb")) == channelFile) << "New File writes no file";

    click(w.saveChannelFileButton);
    const std::string blank =
        linesFile(1000, [](int n) { return QByteArray::number(n) + R"(,"","","","","","",0,0,0)"; });
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), blank);
}

TEST(SaveFile, AFailedWriteIsToldAndTheOldFileKept) {
    const struct {
        const char* file;
        CaptionButton* MainWindow::*button;
        std::string old;
    } cases[] = {{"Pro2052.scb", &MainWindow::saveChannelFileButton, channelFile},
                 {"Pro2052.tkb", &MainWindow::saveTrunkIdFileButton, trunkIdFile}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Program program;
        MainWindow& w = program.window();
        QSignalSpy problems(program.controller.get(), &MainController::problem);
        w.channelNumberField->setText("3");
        click(w.deleteChannelButton);
        w.trunkIdRecordField->setText("3");
        click(w.deleteTrunkIdButton);
        {
            FileSizeLimit limit;
            click(w.*c.button);
        }
        ASSERT_EQ(problems.size(), 1);
        const QString text = problems[0][0].toString();
        EXPECT_TRUE(
            text.startsWith("Could not save the file " + QDir::toNativeSeparators(program.path(c.file))))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith("The file on the disk is as it was before.")) << text.toStdString();
        EXPECT_EQ(fileText(program.path(c.file)), c.old);
        // The editor is emptied all the same; the change is still unsaved.
        EXPECT_EQ(w.channelNumberField->text().toStdString(),
                  c.button == &MainWindow::saveChannelFileButton ? "" : "3");
        program.answer = SaveChoice::Cancel;
        EXPECT_FALSE(w.close());
        EXPECT_EQ(program.questions.size(), 1);
    }
}

TEST(BankEditor, ARowPickShowsTheBank) {
    Program program;
    MainWindow& w = program.window();
    clickRow(w, w.bankGrid, 4);
    EXPECT_EQ(texts({w.bankNumberField->text(), w.bankNameField->text(), w.bankTypeList->currentText()}),
              Texts({"4", "Bank 4", "4"}));
}

TEST(BankEditor, UpdateChangesTheNamedBankAndWritesBankDatInEveryCase) {
    const struct {
        const char* bank;
        const char* name;
        const char* type;
        int line;            // 0: no bank changes
        const char* message; // the status bar's, "" for none
    } cases[] = {
        {"4", "Fire", "2", 4, ""},
        {"20", "Last", "6", 20, ""},
        {"1", "First", "0", 1, ""},
        {"0", "Nobody", "1", 0, "There is no bank 0. Type a whole number from 1 to 20."},
        {"21", "Nobody", "1", 0, "There is no bank 21. Type a whole number from 1 to 20."},
        {"", "Nobody", "1", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bank);
        Program program;
        MainWindow& w = program.window();
        const Texts gridBefore = gridCells(program.data().bankGrid);
        QFile::remove(program.path("Bank.dat"));
        w.bankNumberField->setText(c.bank);
        w.bankNameField->setText(c.name);
        w.bankTypeList->setEditText(c.type);
        click(w.updateBankButton);

        const QByteArray record = QStringLiteral("\"%1\",\"%2\"").arg(c.name, c.type).toLatin1();
        EXPECT_EQ(fileText(program.path("Bank.dat")), c.line ? withLine(bankFile, c.line, record) : bankFile);
        Texts gridAfter = gridBefore;
        if (c.line) {
            gridAfter[c.line * 3 + 1] = c.name;
            gridAfter[c.line * 3 + 2] = c.type;
        }
        EXPECT_EQ(gridCells(program.data().bankGrid), gridAfter);
        EXPECT_EQ(program.message(), c.message);
        EXPECT_EQ(w.bankNumberField->text().toStdString(), c.bank);
    }
}

TEST(TrunkIdEditor, ClickUpdateDeleteAndSaveFile) {
    Program program;
    MainWindow& w = program.window();
    clickRow(w, w.trunkIdGrid, 37);
    EXPECT_EQ(trunkIdFields(w), Texts({"37", "Service 37", "ID 37"}));

    w.trunkIdStepper->setValue(5);
    w.trunkIdStepper->setValue(0);
    EXPECT_EQ(trunkIdFields(w), Texts({"0", "", ""}));

    // An empty record field changes nothing.
    w.trunkIdServiceField->setText("Nobody");
    click(w.updateTrunkIdButton);
    click(w.deleteTrunkIdButton);
    EXPECT_EQ(program.questions, Texts());
    click(w.saveTrunkIdFileButton);
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), trunkIdFile);

    w.trunkIdRecordField->setText("12");
    w.trunkIdServiceField->setText("Police");
    w.trunkIdField->setText("1234");
    click(w.updateTrunkIdButton);
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 12), Texts({"12", "Police", "1234"}));
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 11), Texts({"11", "Service 11", "ID 11"}));
    click(w.saveTrunkIdFileButton);
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 12, R"("Police","1234")"));
    EXPECT_EQ(trunkIdFields(w), Texts({"12", "Police", "1234"}));

    click(w.deleteTrunkIdButton);
    EXPECT_EQ(gridRow(program.data().trunkIdGrid, 12), Texts({"", "", ""}));
    click(w.saveTrunkIdFileButton);
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 12, R"("","")"));
}

TEST(Editors, RefusedInputIsSaidAndChangesNothing) {
    const struct {
        const char* name;
        std::function<void(MainWindow&)> type;
        CaptionButton* MainWindow::*button;
        const char* message;
    } cases[] = {
        {"Update, letters in the channel field", [](MainWindow& w) { w.channelNumberField->setText("abc"); },
         &MainWindow::updateChannelButton,
         "\"abc\" is not a channel number. Type a whole number from 1 to 1000."},
        {"Update, channel 1001", [](MainWindow& w) { w.channelNumberField->setText("1001"); },
         &MainWindow::updateChannelButton, "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"Update, a double quote in the description",
         [](MainWindow& w) {
             w.channelNumberField->setText("5");
             w.channelDescriptionField->setText("Say \"hi\"");
         },
         &MainWindow::updateChannelButton,
         "The description holds a double quote (\"), which the data files cannot store. Use an apostrophe "
         "(') "
         "instead."},
        {"Delete, channel 0000", [](MainWindow& w) { w.channelNumberField->setText("0000"); },
         &MainWindow::deleteChannelButton, "There is no channel 0000. Type a whole number from 1 to 1000."},
        {"Goto 1001", [](MainWindow& w) { w.gotoRecordField->setText("1001"); },
         &MainWindow::gotoRecordButton, "There is no channel 1001. Type a whole number from 1 to 1000."},
        {"trunk ID Update, record 1001",
         [](MainWindow& w) {
             w.trunkIdRecordField->setText("1001");
             w.trunkIdServiceField->setText("Fire");
         },
         &MainWindow::updateTrunkIdButton, "There is no record 1001. Type a whole number from 1 to 1000."},
        {"trunk ID Update, a character beyond Latin-1",
         [](MainWindow& w) {
             w.trunkIdRecordField->setText("4");
             w.trunkIdServiceField->setText("Fire \u20ac");
         },
         &MainWindow::updateTrunkIdButton, nullptr},
        {"trunk ID Delete, letters", [](MainWindow& w) { w.trunkIdRecordField->setText("x1"); },
         &MainWindow::deleteTrunkIdButton,
         "\"x1\" is not a record number. Type a whole number from 1 to 1000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Program program;
        MainWindow& w = program.window();
        const Texts channelGrid = gridCells(program.data().channelGrid);
        const Texts trunkIdGrid = gridCells(program.data().trunkIdGrid);
        c.type(w);
        const Texts fields = channelFields(w);
        click(w.*c.button);
        if (c.message)
            EXPECT_EQ(program.message(), c.message);
        else
            EXPECT_NE(program.message().find("U+20AC"), std::string::npos) << program.message();
        EXPECT_EQ(channelFields(w), fields);
        EXPECT_EQ(gridCells(program.data().channelGrid), channelGrid);
        EXPECT_EQ(gridCells(program.data().trunkIdGrid), trunkIdGrid);
        EXPECT_EQ(w.channelGrid->model()->headerData(5, Qt::Horizontal).toString(), "Type");
        // Nothing changed, so nothing is asked on closing.
        EXPECT_TRUE(w.close());
        EXPECT_EQ(program.questions, Texts());
    }
}

TEST(UnsavedChanges, ClosingAsksOnlyWhenATableDiffersFromItsFile) {
    const struct {
        const char* name;
        std::function<void(Program&)> act;
        SaveChoice answer;
        const char* question; // nullptr: nothing is asked
        bool closes;
    } cases[] = {
        {"nothing changed", [](Program&) {}, SaveChoice::Cancel, nullptr, true},
        {"channel Update, then Cancel",
         [](Program& p) {
             p.window().channelNumberField->setText("3");
             click(p.window().updateChannelButton);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         false},
        {"channel Update and Save File",
         [](Program& p) {
             p.window().channelNumberField->setText("3");
             click(p.window().updateChannelButton);
             click(p.window().saveChannelFileButton);
         },
         SaveChoice::Cancel, nullptr, true},
        {"New File, then Discard", [](Program& p) { click(p.window().newChannelFileButton); },
         SaveChoice::Discard,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         true},
        {"a download",
         [](Program& p) {
             ChannelRecord read = std::as_const(p.data().channels)[7];
             read.frequency = FieldValue::text("01462500");
             p.data().setChannel(7, read);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) have not been saved.\nSave them before closing?",
         false},
        {"both tables, then Cancel",
         [](Program& p) {
             p.window().channelNumberField->setText("3");
             click(p.window().deleteChannelButton);
             p.window().trunkIdRecordField->setText("3");
             click(p.window().deleteTrunkIdButton);
         },
         SaveChoice::Cancel,
         "The changes to the channel list (Pro2052.scb) and the trunk ID list (Pro2052.tkb) have not been "
         "saved.\nSave them before closing?",
         false},
        {"trunk ID Delete, then Save",
         [](Program& p) {
             p.window().trunkIdRecordField->setText("3");
             click(p.window().deleteTrunkIdButton);
         },
         SaveChoice::Save,
         "The changes to the trunk ID list (Pro2052.tkb) have not been saved.\nSave them before closing?",
         true},
        {"trunk ID Update and Save File",
         [](Program& p) {
             p.window().trunkIdRecordField->setText("3");
             click(p.window().updateTrunkIdButton);
             click(p.window().saveTrunkIdFileButton);
         },
         SaveChoice::Cancel, nullptr, true},
    };
    for (const auto& c : cases) {
        for (const bool exitMenu : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (exitMenu ? ", Exit" : ", the window's close"));
            Program program;
            c.act(program);
            program.answer = c.answer;
            if (exitMenu)
                program.window().exitAction->trigger();
            else
                program.window().close();
            EXPECT_EQ(program.questions, c.question ? Texts{c.question} : Texts());
            EXPECT_EQ(program.window().isVisible(), !c.closes);
        }
    }
}

TEST(UnsavedChanges, SaveWritesTheChangedTablesBeforeTheWindowCloses) {
    Program program;
    MainWindow& w = program.window();
    w.trunkIdRecordField->setText("3");
    click(w.deleteTrunkIdButton);
    program.answer = SaveChoice::Save;
    EXPECT_TRUE(w.close());
    EXPECT_EQ(fileText(program.path("Pro2052.tkb")), withLine(trunkIdFile, 3, R"("","")"));
    EXPECT_EQ(fileText(program.path("Pro2052.scb")), channelFile);
}

TEST(ChannelReport, PrintedToAPdfEveryValueKeepsItsColumn) {
    ChannelTable table;
    for (int slot = 1; slot <= ChannelTable::Slots; ++slot) {
        table[slot].channel = FieldValue::number(slot);
        table[slot].frequency = FieldValue::text(slot <= 120 ? "04625925" : "00000000");
    }
    table[12].bank = FieldValue::text("1");
    table[12].callSign = FieldValue::text("KAB123");
    table[12].trunk = FieldValue::text("TN");
    table[12].delay = FieldValue::text("DF");
    table[12].description = FieldValue::text("County Fire Dispatch");
    // A call sign past its column pushes the rest of the channel onto a line of its own.
    table[13].callSign = FieldValue::text("LONGCALLSIGN");
    table[13].description = FieldValue::text("Pushed down");
    const QList<QStringList> pages = channelReportLines(table, "005", "2/3/24");
    ASSERT_EQ(pages.size(), 3);
    ASSERT_EQ(pages[0][14], " 12    1      04625925     KAB123  TN      DF      County Fire Dispatch");

    QTemporaryDir folder;
    const QString pdf = folder.filePath("report.pdf");
    ASSERT_TRUE(saveReportAsPdf(pages, pdf));
    const QList<QList<PdfWord>> printed = pdfWords(pdf);
    ASSERT_EQ(printed.size(), 3);
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page + 1);
        EXPECT_EQ(reportPageText(printed[page]), texts(pages[page]));
    }
}

TEST(ChannelReport, WithoutAPrinterPrintOffersAPdfWithTheGotoChannelAndTodaysDate) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "a printer is installed: Print would print on it";
    Program program;
    MainWindow& w = program.window();
    const QString pdf = program.path("report.pdf");
    Texts reasons;
    program.controller->askReportPdf = [&](const QString& reason) {
        reasons.push_back(reason.toStdString());
        return pdf;
    };
    w.gotoChannelField->setText("042");
    click(w.printChannelsButton);
    EXPECT_EQ(reasons,
              Texts{"No printer is set up on this computer, so the channel list could not be printed."});

    const QList<QList<PdfWord>> printed = pdfWords(pdf);
    ASSERT_EQ(printed.size(), 20);
    const Texts last = reportPageText(printed[19]);
    ASSERT_EQ(last.size(), 53u);
    const std::string date =
        QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString();
    EXPECT_EQ(last[0], "Scanwright:042" + std::string(37, ' ') + "Report Generated:" + date);
    EXPECT_EQ(last[52], " 1000   20    04001000     CALL1000TN      DN      Desc 1000");
    EXPECT_EQ(program.message(),
              "Channel list saved as " + QDir::toNativeSeparators(pdf).toStdString() + ".");
}
