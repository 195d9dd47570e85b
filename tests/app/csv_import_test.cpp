// Import CSV from the window with a list that numbers its memories from 0: the window offers to place
// the rows from channel 1, and says what the radio does not keep.
#include "app/caption_button.h"
#include "app/list_report.h"
#include "app/main_controller.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

// An upper limit, not a delay: qWaitFor returns as soon as the start has finished, so only a
// failing run waits this long.
constexpr int WaitLimitMs = 20000;

TEST(CsvImport, AListFromLocationZeroIsPlacedFromChannelOneWhenTheUserSaysSo) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.controller->hasStarted(); }, WaitLimitMs));
    MainController& controller = *program.controller;
    QStringList reports;
    // Connected before the click, because the import reports through this signal while the click
    // is handled.
    QObject::connect(&controller, &MainController::problemWithList,
                     [&](const QString& text, const QList<ReportSection>& sections) {
                         reports << ListReport::summary(text, sections);
                     });
    writeBytes(program.path("zero.csv"), "Location,Name,Frequency,Mode,Tone\n0,GMRS 1,462.5625,NFM,Tone\n"
                                         "1,GMRS 2,462.5875,NFM,\n");
    controller.askCsvImportPath = [&] { return program.path("zero.csv"); };
    int asked = 0;
    controller.askToPlaceFromChannelOne = [&](const QString&) {
        ++asked;
        return true;
    };
    importCsvButton(program.window())->click();
    // One question covers the whole list; it is not repeated for each row.
    EXPECT_EQ(asked, 1);
    // Location 0 goes to channel 1 and Location 1 to channel 2. Frequencies are stored as eight
    // digits without the point, four of them for whole MHz: 462.5625 becomes 04625625.
    EXPECT_EQ(controller.database().channels[1].frequency, FieldValue::text("04625625"));
    EXPECT_EQ(controller.database().channels[1].callSign, FieldValue::text("GMRS 1"));
    EXPECT_EQ(controller.database().channels[2].frequency, FieldValue::text("04625875"));
    EXPECT_EQ(reports, QStringList({QStringLiteral(
                                        "Imported 2 channels from %1; Save File keeps them.\n\n"
                                        "These rows were imported with a change:\n"
                                        "Mode (lines 2-3): the radio receives AM from 108 to 137 MHz and FM "
                                        "elsewhere, whatever the list's Mode says.\n"
                                        "Tone and DTCS (line 2): the radio has no tone or DTCS squelch: the "
                                        "channels open to any signal.")
                                        .arg(program.path("zero.csv"))}));
}

} // namespace
