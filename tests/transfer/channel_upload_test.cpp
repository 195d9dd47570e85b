/*
 * The upload is tested in two stages: planChannelUpload turns the channel and bank tables into
 * commands without a radio, and uploadChannels either refuses or gives an operation that writes
 * them to a fake port. Plan tests compare the commands and the counts of slots left out. Operation
 * tests compare the bytes written, the polls left on and the closing text, which reports those
 * same counts in words. Most expected counts follow from the 999 slots an upload looks at, with
 * slot 1000 told of separately.
 */
#include "transfer/channel_upload.h"

#include "link/scanner_link.h"
#include "transfer_fixture.h"

using namespace scanwright;

namespace {

// Tables here hold the same value now as text, now as a number; this short form keeps the two
// kinds easy to tell apart in a row.
FieldValue text(const char* value) {
    return FieldValue::text(QString::fromLatin1(value));
}

// Slots 1..1000 each holding their own channel, conventional, a frequency of its own.
void fillConventional(ChannelTable& channels) {
    for (int slot = 1; slot <= 1000; ++slot) {
        ChannelRecord& record = channels[slot];
        record.channel = FieldValue::number(slot);
        // Banks of 50: slot 50 gives 49 / 50 + 1 = 1, and slot 51 gives 50 / 50 + 1 = 2.
        record.bank = FieldValue::number((slot - 1) / 50 + 1);
        record.frequency = FieldValue::text(QString::fromLatin1(frequencyOf(slot)));
        record.trunk = text("TF");
    }
}

TEST(PlanChannelUpload, ConventionalTableSendsChannels1To999InOrder) {
    ChannelTable channels;
    fillConventional(channels);
    // A bank table without any types will do, since channels marked "TF" need nothing from their
    // bank.
    const UploadPlan plan = planChannelUpload(channels, BankTable());

    UploadPlan expected;
    // One command for each channel, its number padded to three digits: channel 5 becomes "PM005 "
    // and its frequency. The expected counts of left-out slots stay untouched, for slot 1000 shows
    // in its flag and not in skippedSlots.
    for (int channel = 1; channel <= 999; ++channel)
        expected.channels.append(
            {channel,
             {"PM" + QByteArray::number(channel).rightJustified(3, '0') + ' ' + frequencyOf(channel)}});
    // Slot 1000 holds a frequency the upload never writes.
    expected.leavesChannel1000 = true;
    EXPECT_EQ(plan, expected);
}

struct SlotCase {
    // Becomes the test's name with all but letters and digits turned to underscores, so it must
    // stay unique after that.
    const char* name;
    FieldValue channel, bank, frequency, trunk;
    // Set on bank 13 whatever bank the slot names. The cases with bank 0, 21 and "13a" thus have a
    // usable type close by, which the plan must not pick up.
    const char* bankType; // of bank 13
    // What goes out for the slot, in order; an empty list means that the slot is left out.
    QList<QByteArray> commands;
    // Counted over slots 1 to 999: 998 when slot 5 is sent, 999 when it is left out too.
    int skipped;
    // 1 when a "TN" channel goes out as a bare "PM" because its bank gives no trunk setup. Such a
    // channel is still sent, so it doesn't count as skipped.
    int withoutSetup;
};

// Slot 5 of an otherwise never-filled table (slot 1000 filled, never sent).
const SlotCase slotCases[] = {
    {"conventional",
     FieldValue::number(5),
     FieldValue::number(1),
     text("01516250"),
     text("TF"),
     "2",
     {"PM005 01516250"},
     998,
     0},
    {"empty frequency ends in the blank",
     FieldValue::number(5),
     FieldValue::number(1),
     text(""),
     text("TF"),
     "2",
     {"PM005 "},
     998,
     0},
    {"channel as the download leaves it",
     text("601"),
     FieldValue::number(13),
     text("04655500"),
     text("TF"),
     "2",
     {"PM601 04655500"},
     998,
     0},
    {"trunked in bank 13 of type 2",
     FieldValue::number(601),
     FieldValue::number(13),
     text("04655500"),
     text("TN"),
     "2",
     {"TR M 2", "KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13"},
     998,
     0},
    {"trunked, bank as text",
     text("601"),
     text("13"),
     text("04655500"),
     text("TN"),
     "6",
     {"TR M 6", "KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13"},
     998,
     0},
    {"TF in a trunked bank",
     FieldValue::number(601),
     FieldValue::number(13),
     text("04655500"),
     text("TF"),
     "2",
     {"PM601 04655500"},
     998,
     0},
    {"empty trunk in a trunked bank",
     FieldValue::number(601),
     FieldValue::number(13),
     text("04655500"),
     text(""),
     "2",
     {"PM601 04655500"},
     998,
     0},
    {"trunked in a conventional bank",
     FieldValue::number(601),
     FieldValue::number(13),
     text("04655500"),
     text("TN"),
     "0",
     {"PM601 04655500"},
     998,
     1},
    {"trunked in a bank without type",
     FieldValue::number(601),
     FieldValue::number(13),
     text("04655500"),
     text("TN"),
     "",
     {"PM601 04655500"},
     998,
     1},
    {"trunked in bank 0",
     FieldValue::number(601),
     FieldValue::number(0),
     text("04655500"),
     text("TN"),
     "2",
     {"PM601 04655500"},
     998,
     1},
    {"trunked in bank 21",
     FieldValue::number(601),
     FieldValue::number(21),
     text("04655500"),
     text("TN"),
     "2",
     {"PM601 04655500"},
     998,
     1},
    {"trunked in bank \"13a\"",
     FieldValue::number(601),
     text("13a"),
     text("04655500"),
     text("TN"),
     "2",
     {"PM601 04655500"},
     998,
     1},
    {"never filled", FieldValue(), FieldValue(), FieldValue(), FieldValue(), "2", {}, 999, 0},
    {"channel 0",
     FieldValue::number(0),
     FieldValue::number(1),
     text("01516250"),
     text("TF"),
     "2",
     {},
     999,
     0},
    {"empty channel text", text(""), FieldValue::number(1), text("01516250"), text("TF"), "2", {}, 999, 0},
    {"channel 1000", text("1000"), FieldValue::number(20), text("01516250"), text("TF"), "2", {}, 999, 0},
    {"channel 000", text("000"), FieldValue::number(20), text("01516250"), text("TF"), "2", {}, 999, 0},
    {"channel 1234", text("1234"), FieldValue::number(1), text("01516250"), text("TF"), "2", {}, 999, 0},
    {"channel 12a", text("12a"), FieldValue::number(1), text("01516250"), text("TF"), "2", {}, 999, 0},
    {"channel 1.5",
     FieldValue::number(1.5),
     FieldValue::number(1),
     text("01516250"),
     text("TF"),
     "2",
     {},
     999,
     0},
};

class PlanSlot : public testing::TestWithParam<SlotCase> {};

// The record sits in slot 5 but mostly names channel 601: the commands must follow the channel
// field and not the slot's position.
TEST_P(PlanSlot, SendsWhatTheSlotNames) {
    const SlotCase& c = GetParam();
    ChannelTable channels;
    channels[5] = {c.channel, c.bank, c.frequency, text("CALL"), c.trunk, text("DF"), text("x"), {}, {}, {}};
    // A filled slot 1000 stands in every case, to show that it adds neither a command nor a
    // skipped slot.
    channels[1000] = {
        text("000"), FieldValue::number(20), text("01234500"), {}, text("TF"), text("DF"), {}, {}, {}, {}};
    BankTable banks;
    banks[13].type = text(c.bankType);

    const UploadPlan plan = planChannelUpload(channels, banks);
    QList<QByteArray> sent;
    // The commands are joined into one list for comparing, which hides how they were grouped; the
    // check of the plan's size below covers that.
    for (const UploadChannel& channel : plan.channels)
        sent += channel.commands;
    EXPECT_EQ(sent, c.commands);
    // The trunk setup, the "PM" and the closing key belong to one UploadChannel, so six commands
    // still count as one channel, in the progress and for a stop.
    EXPECT_EQ(plan.channels.size(), c.commands.isEmpty() ? 0 : 1);
    EXPECT_EQ(plan.skippedSlots, c.skipped);
    EXPECT_EQ(plan.trunkedWithoutSetup, c.withoutSetup);
}

// The name may hold only letters, digits and underscores, so "channel 1.5" becomes "channel_1_5".
// The cast keeps isalnum defined for chars below zero.
INSTANTIATE_TEST_SUITE_P(Slots, PlanSlot, testing::ValuesIn(slotCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

// A small table: two conventional channels around a trunked one, the rest never filled.
struct SmallTable : TransferFixture {
    // Three slots are filled, which leaves 999 - 3 = 996 for the "left out" count that the texts
    // below repeat. A test that fills further slots has to lower that number.
    SmallTable() {
        ChannelTable& channels = database.channels;
        channels[1] = {FieldValue::number(1),
                       FieldValue::number(1),
                       text("01554750"),
                       {},
                       text("TF"),
                       text("DF"),
                       {},
                       {},
                       {},
                       {}};
        channels[601] = {FieldValue::number(601),
                         FieldValue::number(13),
                         text("04655500"),
                         {},
                         text("TN"),
                         text("DF"),
                         {},
                         {},
                         {},
                         {}};
        // An empty frequency is still sent, as "PM999 " with its blank, and the channel number is
        // text here where the other two slots hold numbers.
        channels[999] = {text("999"), FieldValue::number(20), text(""), {}, text(""), text(""), {}, {}, {},
                         {}};
        // Channel 601 gets its setup only through this type; without it the channel would go out
        // as a bare "PM".
        database.banks[13].type = text("2");
    }
};

TEST(ChannelUploadOperation, SendsThePlanThenLeavesOnlyTheStatusPollOn) {
    SmallTable f;
    // All four polls start on, so the check after the run can tell the two that end up off from
    // the status poll and auto mode.
    f.setPolls({.status = true, .search = true, .idSearch = true, .autoMode = true});
    // Answers waiting from before the upload are dropped, not left for the status poll.
    f.port->inject("C012  01554750 TF DFDF PF A SCAN \r+\r");

    const Outcome outcome = f.run(uploadChannels(f.session, f.database));

    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Done,
                                "Sent 3 channels to the radio. Slots left out, holding no channel number "
                                "from 1 to 999: 996.",
                                3, 3}));
    // The whole stream is compared as one string, since order matters: bank 13's setup has to come
    // before "PM601", and "KEY13" after it, before the next channel.
    EXPECT_EQ(f.port->written(),
              "PM001 01554750\rTR M 2\rKEY13H\rKEY02 13\rKEY04\rPM601 04655500\rKEY13\rPM999 \r");
    EXPECT_EQ(f.progress,
              (QList<QString>{"Writing channel 1 of 3", "Writing channel 2 of 3", "Writing channel 3 of 3"}));
    EXPECT_EQ(f.polls(), (PollsOn{.status = true, .autoMode = true})) << "auto mode as it was before";
    // Neither the injected answer nor any reply to the upload's own commands may be left over, and
    // no command may still be waiting in the link.
    EXPECT_EQ(f.session.line().waitingCount(), 0);
    EXPECT_FALSE(f.session.hasInput());
    // The radio took the trunked channel as one.
    EXPECT_EQ(f.radio.channel(601), (RadioChannel{"04655500", true}));
}

TEST(ChannelUploadOperation, StopsAfterTheChannelInHandAndEndsAsNormal) {
    SmallTable f;
    f.setPolls({.search = true});
    // The callback's number counts finished channels, not commands. At 2 the trunked channel is
    // done.
    const Outcome outcome = f.run(uploadChannels(f.session, f.database), [](TransferOperation& op, int done) {
        if (done == 2)
            op.stopAfterCurrent();
    });

    EXPECT_EQ(outcome.kind, Outcome::Kind::Cancelled);
    EXPECT_EQ(outcome.text, "Upload stopped after 2 of 3 channels; the radio keeps what was written. Slots "
                            "left out, holding no channel number from 1 to 999: 996.");
    // The stream ends with "KEY13", so the trunked channel's group went out whole, and nothing of
    // channel 999 follows.
    EXPECT_EQ(f.port->written(), "PM001 01554750\rTR M 2\rKEY13H\rKEY02 13\rKEY04\rPM601 04655500\rKEY13\r");
    EXPECT_EQ(f.polls(), (PollsOn{.status = true}));
}

// Channel 1000 is never written by an upload; a list that holds one hears so at the end, and a slot 1000
// without a frequency is no channel to speak of.
TEST(ChannelUploadOperation, SaysThatChannel1000IsNotWrittenWhenTheListHoldsOne) {
    const struct {
        const char* frequency;
        // Whether the plan's flag is set and the closing text has the sentence on channel 1000.
        bool told;
    } cases[] = {{"04625625", true}, {"", false}, {"00000000", false}};
    for (const auto& c : cases) {
        // A new fixture for each case, so that the bytes written and the tables don't carry over
        // to the next.
        SmallTable f;
        f.database.channels[1000] = {FieldValue::number(1000),
                                     FieldValue::number(20),
                                     text(c.frequency),
                                     {},
                                     text("TF"),
                                     text("DF"),
                                     {},
                                     {},
                                     {},
                                     {}};
        // An all-zero frequency counts as none here, although in slots 1 to 999 it is sent like
        // any other, as "PM004 00000000" is further below.
        EXPECT_EQ(planChannelUpload(f.database.channels, f.database.banks).leavesChannel1000, c.told);
        const Outcome outcome = f.run(uploadChannels(f.session, f.database));
        EXPECT_EQ(
            outcome.text.toStdString(),
            std::string("Sent 3 channels to the radio. Slots left out, holding no channel number from 1 "
                        "to 999: 996.") +
                (c.told ? " Channel 1000 is not written by an upload: the radio keeps its own." : ""))
            << c.frequency;
        // The same bytes in all three cases: slot 1000 changes the closing text and nothing on the
        // line.
        EXPECT_EQ(f.port->written(),
                  "PM001 01554750\rTR M 2\rKEY13H\rKEY02 13\rKEY04\rPM601 04655500\rKEY13\rPM999 \r");
    }
}

TEST(ChannelUploadOperation, RefusedWhenNoSlotHoldsAChannel) {
    TransferFixture f;
    const TransferRequest request = uploadChannels(f.session, f.database);
    // A refusal comes with a null operation and its reason, so the request can't be run and a
    // caller has to look at the operation first.
    EXPECT_FALSE(request.operation);
    EXPECT_EQ(request.refusal,
              "There is nothing to upload: no slot of the channel list holds a channel number "
              "from 1 to 999.");
}

// A file written by hand loads as it stands; the upload sends none of its frequencies the radio would
// refuse, and names their slots.
TEST(ChannelUploadOperation, LeavesOutAndNamesSlotsWhoseFrequencyTheRadioCannotTake) {
    SmallTable f;
    // Fills a slot with a channel of the same number in bank 1, leaving the frequency as the one
    // thing that differs between the four slots.
    const auto conventional = [](int channel, const char* frequency) {
        return ChannelRecord{FieldValue::number(channel),
                             FieldValue::number(1),
                             text(frequency),
                             {},
                             text("TF"),
                             text("DF"),
                             {},
                             {},
                             {},
                             {}};
    };
    f.database.channels[2] = conventional(2, "155.1234");
    // Eight digits alone don't make a frequency the radio takes: this one is left out, while the
    // eight zeros of slot 4 are sent.
    f.database.channels[3] = conventional(3, "00100000");
    f.database.channels[4] = conventional(4, "00000000");
    f.database.channels[40] = conventional(40, "hello");

    const UploadPlan plan = planChannelUpload(f.database.channels, f.database.banks);
    // The slots are listed in rising order, and slot 4 is not among them.
    EXPECT_EQ(plan.unreadableFrequencySlots, (QList<int>{2, 3, 40}));
    // 999 slots less the three of the small table and the four added here gives 992. Slots with an
    // unusable frequency are reported apart and not counted as skipped.
    EXPECT_EQ(plan.skippedSlots, 992);

    const Outcome outcome = f.run(uploadChannels(f.session, f.database));
    // Four channels go out: 1, 4, 601 and 999.
    EXPECT_EQ(outcome.text, "Sent 4 channels to the radio. Slots left out, holding no channel number from 1 "
                            "to 999: 992. Slots left out, their frequency not one the radio takes (fix it in "
                            "the channel editor): 2, 3 and 40.");
    EXPECT_EQ(f.port->written(), "PM001 01554750\rPM004 00000000\rTR M 2\rKEY13H\rKEY02 13\rKEY04\rPM601 "
                                 "04655500\rKEY13\rPM999 \r");
}

TEST(ChannelUploadOperation, RefusedWhenEveryChannelHasAFrequencyTheRadioCannotTake) {
    TransferFixture f;
    f.database.channels[8] = {FieldValue::number(8), {}, text("462.5625"), {}, {}, {}, {}, {}, {}, {}};
    const TransferRequest request = uploadChannels(f.session, f.database);
    EXPECT_FALSE(request.operation);
    // The reason differs from that for an empty list: a slot does hold a channel, so the text
    // names the slot to mend and leaves out the count of the 998 unfilled ones.
    EXPECT_EQ(request.refusal,
              "There is nothing to upload that the radio takes. Slots left out, their frequency "
              "not one the radio takes (fix it in the channel editor): 8.");
}

TEST(ChannelUploadOperation, SaysOneChannelAsOne) {
    TransferFixture f;
    // The bank field is left empty, which does no harm to a conventional channel: it is not
    // reported as lacking a setup.
    f.database.channels[8] = {
        FieldValue::number(8), {}, text("04625625"), {}, text("TF"), text("DF"), {}, {}, {}, {}};
    const Outcome outcome = f.run(uploadChannels(f.session, f.database));
    EXPECT_EQ(outcome.text, "Sent 1 channel to the radio. Slots left out, holding no channel number from 1 "
                            "to 999: 998.");
    EXPECT_EQ(f.port->written(), "PM008 04625625\r");
}

TEST(ChannelUploadOperation, NamesTheFirstTwentySlotsLeftOutForTheirFrequencyAndCountsTheRest) {
    TransferFixture f;
    // 25 slots are five more than the text names, so it lists 1 to 20 and ends in "and 5 more".
    for (int slot = 1; slot <= 25; ++slot)
        f.database.channels[slot] = {
            FieldValue::number(slot), {}, text("155.1234"), {}, {}, {}, {}, {}, {}, {}};
    EXPECT_EQ(
        uploadChannels(f.session, f.database).refusal,
        "There is nothing to upload that the radio takes. Slots left out, their frequency not one the "
        "radio takes (fix it in the channel editor): 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, "
        "16, 17, 18, 19, 20 and 5 more.");
}

TEST(ChannelUploadOperation, TellsOfTrunkedChannelsSentWithoutTheirSetup) {
    SmallTable f;
    // Type "0" gives no trunk setup, though bank 13 itself is a valid bank.
    f.database.banks[13].type = text("0");
    const Outcome outcome = f.run(uploadChannels(f.session, f.database));
    // The closing 1 is a number of channels, not a slot as in the sentence on frequencies: the
    // channel meant is 601. It is among the 3 sent as well.
    EXPECT_EQ(outcome.text, "Sent 3 channels to the radio. Slots left out, holding no channel number from 1 "
                            "to 999: 996. Trunked channels sent without their bank's trunk setup, their bank "
                            "not 1 to 20 or its trunk type not 1 to 6 (SetUp page, Bank Data): 1.");
    // "PM601" goes out without the four commands before it and without "KEY13" after it.
    EXPECT_EQ(f.port->written(), "PM001 01554750\rPM601 04655500\rPM999 \r");
}

} // namespace
