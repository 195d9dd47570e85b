// The searches from the program's window against the simulated radio on a pseudo-terminal.
#include "app/caption_button.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "sim/radio_simulator.h"
#include "support/answer_forms.h"
#include "window_controls.h"

#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Generous for the sanitizers on a busy machine; the waits end as soon as the window shows what
// they wait for.
constexpr int WaitLimitMs = 20000;
constexpr int ReportIntervalMs = 300;

// Reads the first column in row order, so a comparison checks the order of the entries as well as
// their text.
QStringList entriesOf(QListView& view) {
    QStringList entries;
    for (int row = 0; row < view.model()->rowCount(); ++row)
        entries << view.model()->index(row, 0).data().toString();
    return entries;
}

// Runs each test once for every answer form. SetUp brings the program to a quiet state, with
// start-up finished and its replies read, so that what a test finds in the lists comes from its
// own search.
class SearchEndToEnd : public testing::TestWithParam<Answers>, protected ProgramOnSimulatedRadio {
protected:
    void SetUp() override {
        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp stop
        // too, before it uses a program or simulator that was not made.
        ASSERT_NO_FATAL_FAILURE(makeProgram(
            withAnswers({.dataDirectory = folder.path(), .reportIntervalMs = ReportIntervalMs}, GetParam())));
        // No channel holds these, so scanning stops nowhere and no channel reply can reach a search poll.
        simulator->withRadio([](SimulatedRadio& radio) {
            radio.setActiveFrequencies({"01522700", "01523500", "01565000", "09021000"});
        });
        // The start sends four commands (IDN, QUN, SB and KEY00), so four received means that the
        // opening is through. The spy is made only then, so the tick it waits for comes after
        // them.
        ASSERT_NO_FATAL_FAILURE(startProgram());
        // One tick of the status poll takes in what start-up left unread.
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return simulator->receivedCommands().size() >= 4; }, WaitLimitMs));
        QSignalSpy tick(&controller->scanner().polls().status, &QTimer::timeout);
        ASSERT_TRUE(tick.wait(WaitLimitMs));
    }
};

// Of the four active frequencies, 152.2700, 152.3500 and 156.5000 lie between the limits, while
// 902.1000 does not. The wait ends at three rows, and the exact comparison then shows that none is
// listed twice.
TEST_P(SearchEndToEnd, AManualSearchListsTheActiveFrequenciesBetweenTheLimits) {
    MainWindow& w = window();
    lowerLimitField(w)->setText("152.0000");
    upperLimitField(w)->setText("157.0000");
    manualSearchButton(w)->click();
    ASSERT_TRUE(QTest::qWaitFor([&w] { return frequencyHitList(w)->model()->rowCount() >= 3; }, WaitLimitMs))
        << entriesOf(*frequencyHitList(w)).join(' ').toStdString();
    EXPECT_EQ(entriesOf(*frequencyHitList(w)), QStringList({"152.2700", "152.3500", "156.5000"}));
    EXPECT_EQ(simulator->mode(), RadioMode::Search);
    const QList<QByteArray> received = simulator->receivedCommands();
    // Start-up and the status poll have sent commands before this, so the search is looked up by
    // its first limit. The next two commands must follow it directly, and the WI polls come
    // somewhere after.
    const qsizetype start = received.indexOf("LL01520000");
    ASSERT_GE(start, 0);
    EXPECT_EQ(received.mid(start, 3), QList<QByteArray>({"LL01520000", "LU01570000", "KEY09"}));
    EXPECT_TRUE(received.mid(start + 3).contains("WI"));
    EXPECT_EQ(frontPanel(w)->bankNameLine->text(), "Manual Search");

    saveFrequencyHitsButton(w)->click();
    EXPECT_EQ(readBytes(folder.filePath("Search.txt")), "152.2700\r\n152.3500\r\n156.5000\r\n");
}

TEST_P(SearchEndToEnd, AnIdSearchInTrunkModeLogsTheTalkGroupsNamedFromTheTable) {
    MainWindow& w = window();
    idTrunkButton(w)->click();
    clearIdHitsButton(w)->click();
    idSearchButton(w)->click();
    // Five rows are the heading and four talk groups. 001234 has no name in the table and stands
    // alone, without the word Found.
    ASSERT_TRUE(QTest::qWaitFor([&w] { return idHitList(w)->model()->rowCount() >= 5; }, WaitLimitMs))
        << entriesOf(*idHitList(w)).join('|').toStdString();
    const QStringList entries = entriesOf(*idHitList(w));
    EXPECT_TRUE(entries.first().startsWith("ID Search:  ")) << entries.first().toStdString();
    EXPECT_EQ(entries.mid(1), QStringList({"000016  Found", "000048  Found", "000080  Found", "001234"}));
    EXPECT_EQ(simulator->mode(), RadioMode::Trunk);
    // Both polls read the same line, so the status poll rests while the ID search listens.
    EXPECT_FALSE(controller->scanner().polls().status.isActive());

    saveIdHitsButton(w)->click();
    EXPECT_EQ(readBytes(folder.filePath("ID.txt")),
              "000016  Found\r\n000048  Found\r\n000080  Found\r\n001234\r\n");
    const QList<HitLog::Entry>& log = controller->searches().log().entries();
    // The log may hold more than the four groups, so only a lower bound is asked. Its entry keeps
    // the ID and the name from the table in separate fields, where the list says just Found.
    ASSERT_GE(log.size(), 4);
    EXPECT_EQ(log[0].heard, "000016");
    EXPECT_EQ(log[0].service, "County Sheriff Dispatch");
}

INSTANTIATE_TEST_SUITE_P(Answers, SearchEndToEnd, AnswerFormsUnderTest, answerFormTestName);

} // namespace
