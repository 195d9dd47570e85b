// The Search page and the Auto Mode button wired to the searches, on a fake line.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// The program started, its status poll off so that only the test reads the line.
struct SearchPage : ProgramOnFakeLine {
    // The order matters: loading the window starts the status poll, so it can be stopped only
    // afterwards, and the opening commands are cleared last so that each test compares written()
    // from its own first command. A failed load is only an EXPECT, because gtest's fatal
    // assertions return from the function and cannot be used in a constructor.
    SearchPage()
        : ProgramOnFakeLine("9600,1\r\n", LinkTimings{.refusalWaitMs = 1}) {
        EXPECT_TRUE(controller->loadMainWindow());
        controller->scanner().polls().status.stop();
        port->clearWritten();
    }
    FrequencySearch& frequency() { return controller->searches().frequency(); }
};

// Nothing is picked in the selector before the click, so the search has to fall back on the entry
// it shows first.
TEST(SearchPage, TheFirstServiceSearchAfterStartUpSearchesTheSelectorsFirstBand) {
    SearchPage program;
    MainWindow& w = program.window();
    EXPECT_EQ(serviceBandList(w)->count(), 19);
    serviceSearchButton(w)->click();
    ASSERT_TRUE(program.finishOperations());
    // The limits travel as eight digits without a point, four for whole MHz and four for the
    // decimals: 46.6100 MHz becomes 00466100. Both go out before KEY09 starts the search.
    EXPECT_EQ(program.port->written(), "LL00466100\rLU00469700\rKEY09\r");
    EXPECT_EQ(frontPanel(w)->descriptionLine->text(), "Cordless Ph. Lo");
    EXPECT_EQ(frontPanel(w)->bankNameLine->text(), "Service Search");
    EXPECT_EQ(modePanel(w)->text(), "Search Mode");
}

TEST(SearchPage, AManualSearchListsWhatThePollHearsInTheList) {
    SearchPage program;
    MainWindow& w = program.window();
    lowerLimitField(w)->setText("46.6100");
    upperLimitField(w)->setText("156.3000");
    manualSearchButton(w)->click();
    ASSERT_TRUE(program.finishOperations());
    EXPECT_EQ(program.port->written(), "LL00466100\rLU01563000\rKEY09\r");
    EXPECT_TRUE(program.controller->scanner().polls().search.isActive());
    // 462.5925 MHz lies far above the upper limit of 156.3000. It is listed all the same: the poll
    // takes what the radio reports and does not measure it against the limits.
    program.port->inject("SRCH  04625925\r+\r");
    program.frequency().pollSearch();
    QAbstractItemModel* list = frequencyHitList(w)->model();
    ASSERT_EQ(list->rowCount(), 1);
    EXPECT_EQ(list->index(0, 0).data().toString(), "462.5925");
    EXPECT_EQ(frontPanel(w)->frequencyDisplay->text(), "462.5925");
    stepUpButton(w)->click();
    stepDownButton(w)->click();
    frequencyLockOutButton(w)->click();
    frequencyHoldButton(w)->click();
    // The first 28 characters are the start of the search checked above: two limit commands of 11
    // characters and KEY09 of 6, each with its carriage return. What follows begins with the
    // poll's WI, then come the keys of the four buttons in the order of the clicks.
    EXPECT_EQ(program.port->written().mid(28), "WI\rKEY07\rKEY09\rKEY09\rKEY08\rKEY06\rKEY07\r");
    clearFrequencyHitsButton(w)->click();
    EXPECT_EQ(list->rowCount(), 0);
}

TEST(SearchPage, LimitsTheRadioCannotTakeAreRefusedInTheStatusBarAndNothingIsSent) {
    // The cases cover an empty field, a value above the range, and two values that are each in
    // range but in the wrong order. The last message writes 156.3 as 156.3000, while the field
    // itself must keep the text as typed.
    const struct {
        const char* lower;
        const char* upper;
        const char* message;
    } cases[] = {
        {"", "156.3000", "Type a frequency from 25 to 1300 MHz into \"Lower Limit:\"."},
        {"46.6100", "1400", "Type a frequency from 25 to 1300 MHz into \"Upper Limit:\"."},
        {"156.3", "46.61",
         "\"Lower Limit:\" (156.3000 MHz) is above \"Upper Limit:\" (46.6100 MHz): type the lower frequency "
         "into \"Lower Limit:\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A new program for each case, so that a message left by the case before cannot satisfy
        // the check.
        SearchPage program;
        MainWindow& w = program.window();
        // A known text on the mode panel makes it visible if a refused search changes the mode.
        modePanel(w)->setText("SCANNING");
        lowerLimitField(w)->setText(c.lower);
        upperLimitField(w)->setText(c.upper);
        manualSearchButton(w)->click();
        // The refusal comes before any operation is submitted, which is why this test has no
        // finishOperations to wait for.
        EXPECT_FALSE(program.controller->session().isBusy());
        EXPECT_EQ(program.port->written(), "");
        EXPECT_EQ(clockStatusBar(w)->currentMessage(), c.message);
        EXPECT_EQ(modePanel(w)->text(), "SCANNING");
        EXPECT_EQ(lowerLimitField(w)->text(), c.lower) << "the fields keep what was typed";
        EXPECT_EQ(upperLimitField(w)->text(), c.upper);
    }
}

TEST(SearchPage, ATypedServiceNameOfNoBandIsRefused) {
    SearchPage program;
    MainWindow& w = program.window();
    // The selector can be edited, so its text can be a name that matches no entry. The search must
    // refuse it and not fall back on the first band.
    serviceBandList(w)->setEditText("Buisness");
    serviceSearchButton(w)->click();
    EXPECT_EQ(program.port->written(), "");
    EXPECT_EQ(clockStatusBar(w)->currentMessage(),
              "Pick a service band from the list: \"Buisness\" is none of them.");
}

TEST(SearchPage, LimitsTheRadioAnswersNGAreSaidAndTheSearchIsNotStarted) {
    SearchPage program;
    MainWindow& w = program.window();
    // Only the upper limit is refused. 1240 and 1300 pass the program's own check, 1300 being the
    // top of its range, so the refusal can come only from the radio.
    program.port->setResponder([](const QByteArray& command) {
        return command.startsWith("LU") ? QByteArray("NG\r") : QByteArray();
    });
    modePanel(w)->setText("SCANNING");
    lowerLimitField(w)->setText("1240");
    upperLimitField(w)->setText("1300");
    manualSearchButton(w)->click();
    ASSERT_TRUE(program.finishOperations());
    // LL and LU are both sent, but KEY09 is missing: the search key waits until the radio has had
    // its chance to refuse the limits.
    EXPECT_EQ(program.port->written(), "LL12400000\rLU13000000\r");
    EXPECT_EQ(clockStatusBar(w)->currentMessage(),
              "The radio refused the search limits 1240.0000 to 1300.0000 MHz (it answered \"NG\"), so the "
              "search was not started.");
    EXPECT_EQ(modePanel(w)->text(), "SCANNING");
    EXPECT_FALSE(program.controller->scanner().polls().search.isActive());
}

TEST(SearchPage, SaveListWritesTheFileAndSelectsTheLastEntry) {
    SearchPage program;
    MainWindow& w = program.window();
    // The entries go straight into the list, so the save is tested without any radio traffic.
    for (const char* entry : {"462.5925", "46.6100", "156.8000"})
        program.frequency().hits().append(entry);
    saveFrequencyHitsButton(w)->click();
    // Each entry ends with CR LF, the last one included.
    EXPECT_EQ(readBytes(program.path("Search.txt")), "462.5925\r\n46.6100\r\n156.8000\r\n");
    EXPECT_EQ(frequencyHitList(w)->currentIndex().row(), 2);
    EXPECT_TRUE(clockStatusBar(w)->currentMessage().startsWith("The list was saved to "));
}

TEST(SearchPage, SaveListThatCannotWriteSaysSoAndKeepsTheList) {
    SearchPage program;
    MainWindow& w = program.window();
    // A folder of the same name makes the save fail for every user, while a write-protected file
    // would not stop an administrator.
    ASSERT_TRUE(QDir(program.folder.path()).mkdir("ID.txt")) << "a folder where the file should go";
    QSignalSpy problems(program.controller.get(), &MainController::problem);
    program.controller->searches().ids().hits().append("000416");
    saveIdHitsButton(w)->click();
    ASSERT_EQ(problems.size(), 1);
    const QString text = problems.first().first().toString();
    EXPECT_TRUE(text.startsWith("The list could not be saved to ") && text.contains("ID.txt"))
        << text.toStdString();
    EXPECT_EQ(program.controller->searches().ids().hits().entries(), QStringList{"000416"});
}

TEST(SearchPage, TheIdSearchButtons) {
    SearchPage program;
    MainWindow& w = program.window();
    idTrunkButton(w)->click();
    idSearchButton(w)->click();
    EXPECT_TRUE(program.controller->scanner().polls().idSearch.isActive());
    idHoldButton(w)->click();
    idResumeButton(w)->click();
    EXPECT_EQ(program.port->written(), "KEY13\rKEY09\rKEY07\rKEY07\rKEY09\r");
    // Clearing does not leave an empty list: one heading row stays, so the found IDs begin at row
    // 1.
    clearIdHitsButton(w)->click();
    ASSERT_EQ(idHitList(w)->model()->rowCount(), 1);
    EXPECT_TRUE(idHitList(w)->model()->index(0, 0).data().toString().startsWith("ID Search:  "));
    program.controller->scanner().polls().idSearch.stop();
}

TEST(SearchPage, TheAutoModeIndicatorIsRedWhileOnAndWhiteAfter) {
    SearchPage program;
    MainWindow& w = program.window();
    // The colour before the first click is only required not to be red. White is promised only
    // once Auto Mode has been on and off again.
    const QColor ordinary = autoModeIndicator(w)->background();
    EXPECT_NE(ordinary, QColor(255, 0, 0));
    autoModeButton(w)->click();
    EXPECT_EQ(autoModeIndicator(w)->background(), QColor(255, 0, 0));
    autoModeButton(w)->click();
    EXPECT_EQ(autoModeIndicator(w)->background(), QColor(255, 255, 255));
    EXPECT_EQ(program.port->written(), "");
}

TEST(SearchPage, ExportHitLogWritesTheLogAsCsvWhereTheUserSays) {
    SearchPage program;
    MainWindow& w = program.window();
    program.port->inject("SRCH  04625925\r+\r");
    program.frequency().pollSearch();
    QString suggested;
    QString chosen = program.path("export.csv");
    // The lambda takes the place of the file dialog. It returns chosen by way of a reference, so
    // the test changes the user's answer between clicks just by assigning to it.
    program.controller->askHitLogExportPath = [&](const QString& start) {
        suggested = start;
        return chosen;
    };
    exportHitLogButton(w)->click();
    EXPECT_EQ(suggested, QDir(program.folder.path()).filePath("Hits.csv"));
    const QByteArray csv = readBytes(chosen);
    EXPECT_TRUE(csv.startsWith("First heard,Last heard,Hits,Frequency or ID,Service or description\r\n"));
    // The row begins with the times at which the hit was heard, which differ on each run, so only
    // its end is compared: one hit, the frequency and an empty service column.
    EXPECT_TRUE(csv.endsWith(",1,462.5925,\r\n")) << csv.toStdString();

    // An empty path means that the user cancelled: no file and no problem. The path after it lies
    // in a folder that does not exist, so that export fails and gives the one signal counted.
    chosen.clear();
    QSignalSpy problems(program.controller.get(), &MainController::problem);
    exportHitLogButton(w)->click();
    EXPECT_EQ(problems.size(), 0) << "cancelled";
    chosen = program.path("no-folder/export.csv");
    exportHitLogButton(w)->click();
    EXPECT_EQ(problems.size(), 1);
}

// Apply reopens the line and runs the opening of the start, whose SCAN key ends a search: the search
// poll is off after it, so that it does not take the channel replies of scanning for hits.
TEST(SearchPage, ApplyLeavesTheRadioScanningWithTheStatusPoll) {
    // The page's constructor has stopped the status poll, so finding it active at the end shows
    // that Apply started it, whether or not a search was running.
    for (bool searching : {false, true}) {
        SCOPED_TRACE(searching ? "during a search" : "while scanning");
        SearchPage program;
        PollMode::setOn(program.controller->scanner().polls().search, searching);
        applyPortButton(program.window())->click();
        ASSERT_TRUE(program.finishOperations());
        EXPECT_TRUE(program.controller->scanner().polls().status.isActive());
        EXPECT_FALSE(program.controller->scanner().polls().search.isActive());
    }
}

} // namespace
