// One channel text, one answer: every field that names a channel reads it by one rule. Typed fields
// (Goto Channel, the priority channel, the channel editor's Goto) take "0" and "00" for channel 1000
// besides, as the radio's keypad does; files, CSV lists and the upload keep the file rule.
#include "app/caption_button.h"
#include "db/channel_number.h"
#include "exchange/channel_csv.h"
#include "link/wire_forms.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

struct ChannelTextCase {
    const char* text;
    int typed; // the channel a typed field names, 0 for none
    int file;  // the channel a file, a CSV list or the upload names, 0 for none
};

const ChannelTextCase channelTexts[] = {
    {"7", 7, 7},    {" 12 ", 12, 12},  {"00012", 12, 12},    {"12.0", 12, 12},
    {"+5", 5, 5},   {"999", 999, 999}, {"1000", 1000, 1000}, {"000", 1000, 1000},
    {"0", 1000, 0}, {"00", 1000, 0},   {"0000", 0, 0},       {"1001", 0, 0},
    {"12.5", 0, 0}, {"-3", 0, 0},      {"12a", 0, 0},        {"1e300", 0, 0},
};

QByteArray onWire(int channel) {
    return channelOnWire(channel).toLatin1();
}

TEST(ChannelTexts, EveryCallerGivesTheOneAnswerOfItsRule) {
    ProgramOnFakeLine program;
    QByteArray channels;
    for (int channel = 1; channel <= 1000; ++channel)
        channels += QByteArray::number(channel) + ",1,\"04625925\",\"\",\"TF\",\"DF\",\"\",0,0,0\r\n";
    writeBytes(program.path("Pro2052.scb"), channels);
    ASSERT_TRUE(program.controller->loadMainWindow());
    program.controller->scanner().polls().status.stop();
    MainWindow& w = program.window();
    priorityBankField(w)->setText("1");

    for (const ChannelTextCase& c : channelTexts) {
        SCOPED_TRACE(c.text);
        program.port->clearWritten();
        gotoChannelField(w)->setText(c.text);
        gotoChannelButton(w)->click();
        EXPECT_EQ(program.port->written(), c.typed ? "MA" + onWire(c.typed) + "\r" : QByteArray()) << "Goto";

        program.port->clearWritten();
        priorityChannelField(w)->setText(c.text);
        applyPriorityButton(w)->click();
        ASSERT_TRUE(program.finishOperations());
        EXPECT_EQ(program.port->written(), c.typed ? "PC A" + onWire(c.typed) + "\r" : QByteArray())
            << "priority";

        channelGrid(w)->setCurrentIndex({});
        gotoRecordField(w)->setText(c.text);
        gotoRecordButton(w)->click();
        EXPECT_EQ(channelGrid(w)->currentIndex().row() + 1, c.typed) << "the channel editor's Goto";

        EXPECT_EQ(radioChannelOf(FieldValue::text(c.text)).value_or(0), c.file)
            << "the loader and the upload";
        const CsvChannels csv = readChannelsCsv(QByteArray("Location,Frequency\n") + c.text + ",462.5625\n");
        EXPECT_EQ(csv.rows.isEmpty() ? 0 : csv.rows.first().location, c.file) << "a CSV list";
    }
}

} // namespace
