// Compare with Radio and Upload Changes from the window on the simulated radio: the sample files in a
// working folder, the radio starting from the same files, on a pseudo-terminal, offscreen.
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/compare_window.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "sim/radio_simulator.h"
#include "support/answer_forms.h"
#include "window_controls.h"

#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// Program and radio start from the same files, so the channels a test changes in the simulator are
// the only ones that an upload has to send. The comparisons below rely on that.
class SyncEndToEnd : public testing::TestWithParam<Answers>, protected ProgramOnSimulatedRadio {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(
            makeProgram(withAnswers({.dataDirectory = folder.path(), .reportIntervalMs = 0}, GetParam()),
                        TransferTimings));
        ASSERT_NO_FATAL_FAILURE(startProgram());
    }

    // Looks the window up by its object name on each call. The result is null until a compare has
    // made the window, so the tests assert it before use.
    CompareWindow* compareWindow() {
        return window().findChild<CompareWindow*>(QStringLiteral("FormCompare"));
    }
    QString message() { return clockStatusBar(window())->currentMessage(); }
};

TEST_P(SyncEndToEnd, CompareUploadTheChangesAndCompareAgain) {
    MainWindow& w = window();
    EXPECT_EQ(compareWithRadioButton(w)->objectName(), "CommandCompareRadio");
    EXPECT_EQ(compareWithRadioButton(w)->accessibleName(), "Compare with Radio");
    EXPECT_EQ(uploadChangesButton(w)->objectName(), "CommandUploadChanges");
    EXPECT_EQ(uploadChangesButton(w)->accessibleName(), "Upload Changes");

    // A copy taken before anything is changed; it supplies the values that the radio must hold
    // again after the upload.
    const ChannelTable sample = controller->database().channels;
    const QByteArray changed = "04625500";
    simulator->withRadio([&](SimulatedRadio& radio) {
        // The delay is carried over from the sample, so that it does not count as a change of its
        // own. Channels 3, 250 and 998 spread the changes over the whole table.
        for (const int channel : {3, 250, 998})
            radio.setChannel(channel, {changed, false, sample[channel].delay.toText() == "DN"});
    });

    transfer(compareWithRadioButton(w));
    CompareWindow* compare = compareWindow();
    ASSERT_TRUE(compare);
    ASSERT_TRUE(compare->isVisible());
    QList<int> listed;
    // The window may also list differences that an upload would not send, so only those marked for
    // sending are collected.
    for (const ChannelDifference& difference : compare->differences())
        if (difference.send)
            listed << difference.channel;
    EXPECT_EQ(listed, (QList<int>{3, 250, 998}));
    const QString firstRow = compare->copiedText().section(u'\n', 1, 1);
    EXPECT_TRUE(firstRow.startsWith("3\t")) << firstRow.toStdString();
    EXPECT_TRUE(firstRow.contains("\t462.5500 MHz\t")) << firstRow.toStdString();
    EXPECT_TRUE(compare->sendButton->isEnabled());
    // Sending is one-way: the revision is compared after the upload to show that the program's own
    // channel list was not touched.
    const quint64 revision = controller->database().channels.revision();

    transfer(compare->sendButton);
    EXPECT_EQ(message().toStdString(), "Sent 3 channels to the radio; it holds all 3 as sent.");
    EXPECT_EQ(controller->database().channels.revision(), revision);
    // The radio itself is asked, not the program. A channel with no frequency in the list is held
    // by the radio as eight zeros, so an empty text is expected as 00000000.
    for (const int channel : {3, 250, 998})
        EXPECT_EQ(simulator->withRadio(
                      [channel](SimulatedRadio& radio) { return radio.channel(channel).frequency; }),
                  sample[channel].frequency.toText().toLatin1().isEmpty()
                      ? QByteArray("00000000")
                      : sample[channel].frequency.toText().toLatin1());

    // The second compare reads the radio afresh, so the result of zero does not rest on what the
    // program believes it sent.
    transfer(compareWithRadioButton(w));
    EXPECT_EQ(countToSend(compare->differences()), 0);
    EXPECT_TRUE(message().startsWith("The radio holds what an upload would write."))
        << message().toStdString();
    EXPECT_TRUE(compareWithRadioButton(w)->isEnabled());
    EXPECT_TRUE(uploadChangesButton(w)->isEnabled());
}

TEST_P(SyncEndToEnd, TakeFromTheRadioCopiesTheSelectedChannelIntoTheList) {
    MainWindow& w = window();
    simulator->withRadio([](SimulatedRadio& radio) { radio.setChannel(250, {"04625500", false, false}); });
    transfer(compareWithRadioButton(w));
    CompareWindow* compare = compareWindow();
    ASSERT_TRUE(compare);
    // Rows follow the differences and not the channel numbers, so the row is found by the number
    // in its first column. It stays at -1 if channel 250 is not listed, and the assertion stops
    // the test before a wrong row is selected.
    int row = -1;
    for (int each = 0; each < compare->table->model()->rowCount(); ++each)
        if (compare->table->model()->index(each, 0).data().toInt() == 250)
            row = each;
    ASSERT_GE(row, 0);
    // The button acts on the selected row, so the selection has to come before the check that it
    // is enabled.
    compare->table->selectRow(row);
    ASSERT_TRUE(compare->takeButton->isEnabled());
    // A plain click without the transfer helper: the copy uses what the compare has already read,
    // and the checks follow at once.
    compare->takeButton->click();

    const ChannelRecord& slot = controller->database().channels[250];
    // The frequency is kept as text with its leading zero, and the grid cell must show the same
    // text, so record and grid are both checked.
    EXPECT_EQ(slot.frequency, FieldValue::text("04625500"));
    EXPECT_EQ(controller->database().channelGrid.cell(250, 3), "04625500");
    EXPECT_EQ(message().toStdString(),
              "The channel list holds channel 250 as the radio does; Save File keeps it.");
    // Once taken, the channel is the same on both sides and must leave the open window's
    // differences without another compare.
    for (const ChannelDifference& difference : compare->differences())
        EXPECT_NE(difference.channel, 250);
}

INSTANTIATE_TEST_SUITE_P(Answers, SyncEndToEnd, AnswerFormsUnderTest, answerFormTestName);

} // namespace
