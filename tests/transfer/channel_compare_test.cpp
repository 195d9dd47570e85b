/*
 * Checks how a program's channel list is compared with a radio's channels, and how each difference
 * is put into words. A table of cases fills the list, the banks and a radio that starts out empty,
 * and the whole list of differences must then match in content and order. The helpers sent() and
 * notSent() build the expected entries: the first carries the commands of an upload, the second
 * only the reasons why nothing is written. The last tests cover a full list of 1000 channels and
 * the wording of a channel and of a difference.
 */
#include "transfer/channel_compare.h"

#include "db/tables.h"

#include <QDebug>

#include <gtest/gtest.h>

#include <functional>

using namespace scanwright;

namespace scanwright {
// Stands in the namespace of ChannelDifference because GoogleTest finds it by argument-dependent
// lookup; a failed comparison then shows the fields and commands instead of raw bytes.
inline void PrintTo(const ChannelDifference& d, std::ostream* out) {
    QString text;
    QDebug(&text).noquote() << d.channel << "slot" << d.slot << d.program.frequency << d.program.trunked
                            << d.radio.frequency << d.radio.trunked << "send" << d.send << d.upload.commands
                            << d.unchanged;
    *out << text.toStdString();
}
} // namespace scanwright

namespace {

FieldValue text(const char* value) {
    return FieldValue::text(QString::fromLatin1(value));
}

// Every radio channel empty, conventional, delay off, as a download stores them.
ChannelTable emptyRadio() {
    ChannelTable radio;
    // The index is the channel number and starts at 1, so channel 1000 is filled too.
    for (int channel = 1; channel <= 1000; ++channel) {
        ChannelRecord& record = radio[channel];
        record.frequency = text("00000000");
        record.trunk = text("TF");
        record.delay = text("DF");
    }
    return radio;
}

// The slot is the place in the list, while the channel is what the record there names; the two may
// differ. The whole record is replaced, by position, and the defaults make it conventional, in
// bank 1, with the delay off.
void setSlot(ChannelTable& table, int slot, FieldValue channel, const char* frequency,
             const char* trunk = "TF", FieldValue bank = FieldValue::number(1), const char* delay = "DF") {
    table[slot] = {channel, bank, text(frequency), {}, text(trunk), text(delay), {}, {}, {}, {}};
}

// Changes three fields of a radio channel and leaves the rest as emptyRadio() made them. A radio
// channel is known by its index alone, so no channel field is filled in.
void setRadio(ChannelTable& radio, int channel, const char* frequency, const char* trunk = "TF",
              const char* delay = "DF") {
    radio[channel].frequency = text(frequency);
    radio[channel].trunk = text(trunk);
    radio[channel].delay = text(delay);
}

// Compared word for word with the reason the comparison gives. The bank number is part of the
// text, so it fits only cases whose channel is in bank 13.
const char* const NoTrunkType =
    "trunked in the list, but bank 13 has no trunk type 1 to 6 (SetUp page, Bank Data), so an upload "
    "writes it as a conventional channel";
const char* const RadioTrunked = "the radio's trunk flag is on, and an upload does not clear it";

struct CompareCase {
    const char* name;
    // Fills the channel list (never filled otherwise: no slot names a channel), the banks and the radio.
    std::function<void(ChannelTable& program, BankTable& banks, ChannelTable& radio)> setUp;
    // Empty when the upload would change nothing and there is nothing to report; otherwise in
    // ascending channel order.
    QList<ChannelDifference> expected;
};

// The channel goes in twice, once for the difference and once for the upload it carries. Reasons
// may still be given here, for what stays different after the commands have been sent.
ChannelDifference sent(int channel, int slot, ChannelState program, ChannelState radio,
                       QList<QByteArray> commands, QStringList unchanged = {}) {
    return {channel, slot, program, radio, true, {channel, commands}, unchanged};
}

// The upload stays default-made, so a comparison that plans commands but does not mark them for
// sending fails the case too.
ChannelDifference notSent(int channel, int slot, ChannelState program, ChannelState radio,
                          QStringList unchanged) {
    return {channel, slot, program, radio, false, {}, unchanged};
}

const CompareCase compareCases[] = {
    {"same frequency",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         setSlot(p, 17, FieldValue::number(17), "04625625");
         setRadio(r, 17, "04625625");
     },
     {}},
    {"empty frequency is the radio's 00000000",
     [](ChannelTable& p, BankTable&, ChannelTable&) { setSlot(p, 17, FieldValue::number(17), ""); },
     {}},
    {"empty frequency against a frequency empties the channel",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // An empty list frequency counts as 00000000 in the expected state, yet the command ends
         // after the space, with no digits: "PM017 ".
         setSlot(p, 17, FieldValue::number(17), "");
         setRadio(r, 17, "04625500");
     },
     {sent(17, 17, {"00000000", false}, {"04625500", false}, {"PM017 "})}},
    {"other frequency",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // The channel is given as the text "017" and still names channel 17, the same as the
         // number would.
         setSlot(p, 17, text("017"), "04625625");
         setRadio(r, 17, "04625500");
     },
     {sent(17, 17, {"04625625", false}, {"04625500", false}, {"PM017 04625625"})}},
    {"text that is no radio frequency is left out as the upload leaves it out",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // The decimal point makes this text unfit for the radio although it reads as the same
         // frequency. The expected state keeps the text as written instead of converting it to
         // 04625625.
         setSlot(p, 17, FieldValue::number(17), "462.5625");
         setRadio(r, 17, "04625625");
     },
     {notSent(17, 17, {"462.5625", false}, {"04625625", false},
              {"the list's frequency is not one the radio takes, so an upload leaves the channel out"})}},
    {"a slot left out for its frequency leaves the channel to an earlier slot naming it",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         setSlot(p, 17, FieldValue::number(17), "04625500");
         // Slot 20 comes later and would decide channel 17, but its frequency rules it out. Slot
         // 17 then decides, and it equals the radio, so nothing is listed.
         setSlot(p, 20, FieldValue::number(17), "462.5625");
         setRadio(r, 17, "04625500");
     },
     {}},
    {"trunked channel with its bank's setup, conventional in the radio",
     [](ChannelTable& p, BankTable& b, ChannelTable& r) {
         setSlot(p, 601, FieldValue::number(601), "04655500", "TN", FieldValue::number(13));
         // This type is what lets the channel go out as trunked. Without it the same list and
         // radio give the next case but one, where nothing is sent.
         b[13].type = text("2");
         setRadio(r, 601, "04655500");
     },
     {sent(601, 601, {"04655500", true}, {"04655500", false},
           {"TR M 2", "KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13"})}},
    {"trunked in both",
     [](ChannelTable& p, BankTable& b, ChannelTable& r) {
         setSlot(p, 601, FieldValue::number(601), "04655500", "TN", FieldValue::number(13));
         b[13].type = text("2");
         setRadio(r, 601, "04655500", "TN");
     },
     {}},
    {"trunked channel whose bank type is missing",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // The frequencies agree, so a conventional write would change nothing; only the reason is
         // left to report.
         setSlot(p, 601, FieldValue::number(601), "04655500", "TN", FieldValue::number(13));
         setRadio(r, 601, "04655500");
     },
     {notSent(601, 601, {"04655500", true}, {"04655500", false}, {NoTrunkType})}},
    {"trunked channel whose bank type is missing, other frequency",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // Now the frequency differs, so the PM command is worth sending, but alone, without the
         // bank's setup commands. The missing type is still reported as unchanged.
         setSlot(p, 601, FieldValue::number(601), "04655500", "TN", FieldValue::number(13));
         setRadio(r, 601, "04625500");
     },
     {sent(601, 601, {"04655500", true}, {"04625500", false}, {"PM601 04655500"}, {NoTrunkType})}},
    {"trunked channel whose bank type is missing, trunked in the radio",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // The missing bank type does not matter here: the radio already holds the same frequency
         // with its trunk flag on.
         setSlot(p, 601, FieldValue::number(601), "04655500", "TN", FieldValue::number(13));
         setRadio(r, 601, "04655500", "TN");
     },
     {}},
    {"trunk flag set in the radio only",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         setSlot(p, 40, FieldValue::number(40), "01516250");
         setRadio(r, 40, "01516250", "TN");
     },
     {notSent(40, 40, {"01516250", false}, {"01516250", true}, {RadioTrunked})}},
    {"the radio's delay",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         setSlot(p, 40, FieldValue::number(40), "01516250", "TF", FieldValue::number(1), "DF");
         setRadio(r, 40, "01516250", "TF", "DN");
     },
     {notSent(40, 40, {"01516250", false}, {"01516250", false},
              {"the radio's delay is on (its DELAY key), the list's off"})}},
    {"a delay the list does not say",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // An empty delay is not taken for "off", so the radio's DN is no difference, unlike in
         // the case before.
         setSlot(p, 40, FieldValue::number(40), "01516250", "TF", FieldValue::number(1), "");
         setRadio(r, 40, "01516250", "TF", "DN");
     },
     {}},
    {"channel 1000 is never sent",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         setSlot(p, 1000, FieldValue::number(1000), "01234500");
         setRadio(r, 1000, "04625500");
     },
     {notSent(1000, 1000, {"01234500", false}, {"04625500", false},
              {"an upload does not write channel 1000"})}},
    {"channel 1000 named 000, the same in both",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // "000" is the three-digit name of channel 1000.
         setSlot(p, 1000, text("000"), "01234500");
         setRadio(r, 1000, "01234500");
     },
     {}},
    {"slots the upload skips",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // Four channel fields that name no channel: empty, letters, past 1000 and a fraction. The
         // radio's channels 5 to 8 hold another frequency, so falling back on the slot number
         // would show up as differences.
         setSlot(p, 5, text(""), "01516250");
         setSlot(p, 6, text("abc"), "01516250");
         setSlot(p, 7, FieldValue::number(1001), "01516250");
         setSlot(p, 8, text("1.5"), "01516250");
         setRadio(r, 5, "04625500");
         setRadio(r, 6, "04625500");
         setRadio(r, 7, "04625500");
         setRadio(r, 8, "04625500");
     },
     {}},
    {"a slot names another channel; the last slot naming a channel decides it",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // Slot 5 agrees with the radio and slot 9 does not. The later slot wins, so channel 17 is
         // listed with slot 9. Slot 12 names channel 30 and agrees with it, and so adds nothing.
         setSlot(p, 5, FieldValue::number(17), "04625625");
         setSlot(p, 9, FieldValue::number(17), "04625750");
         setSlot(p, 12, FieldValue::number(30), "04625625");
         setRadio(r, 17, "04625625");
         setRadio(r, 30, "04625625");
     },
     {sent(17, 9, {"04625750", false}, {"04625625", false}, {"PM017 04625750"})}},
    {"in channel order, each listed once with every reason",
     [](ChannelTable& p, BankTable&, ChannelTable& r) {
         // Slot 2 names channel 999 and slot 3 names channel 1, so sorting by slot would give the
         // opposite order. Channel 999 differs in three ways: its frequency is sent, while the
         // trunk flag and the delay become reasons in one entry.
         setSlot(p, 2, FieldValue::number(999), "04625625", "TF", FieldValue::number(20), "DF");
         setSlot(p, 3, FieldValue::number(1), "04625625");
         setRadio(r, 999, "04625500", "TN", "DN");
     },
     {sent(1, 3, {"04625625", false}, {"00000000", false}, {"PM001 04625625"}),
      sent(999, 2, {"04625625", false}, {"04625500", true}, {"PM999 04625625"},
           {RadioTrunked, "the radio's delay is on (its DELAY key), the list's off"})}},
};

class CompareChannels : public testing::TestWithParam<CompareCase> {};

TEST_P(CompareChannels, ListsWhatAnUploadWouldChange) {
    ChannelTable program;
    BankTable banks;
    ChannelTable radio = emptyRadio();
    GetParam().setUp(program, banks, radio);
    EXPECT_EQ(compareChannels(program, banks, radio), GetParam().expected);
}

// GoogleTest takes only letters, digits and underscores in a parameter's name, so "same frequency"
// becomes same_frequency. Two case names must not become equal this way, as names within a suite
// have to be unique.
INSTANTIATE_TEST_SUITE_P(Cases, CompareChannels, testing::ValuesIn(compareCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(CompareChannels, AFullListTheRadioHoldsHasNoDifference) {
    ChannelTable program;
    ChannelTable radio = emptyRadio();
    for (int slot = 1; slot <= 1000; ++slot) {
        // Every slot gets its own frequency, 01000001 for slot 1 up to 01001000 for slot 1000, so
        // a comparison that mixes up channels cannot pass.
        const QByteArray frequency = QByteArray::number(1000000 + slot).rightJustified(8, '0');
        setSlot(program, slot, FieldValue::number(slot), frequency.constData());
        setRadio(radio, slot, frequency.constData());
    }
    EXPECT_EQ(compareChannels(program, BankTable(), radio), QList<ChannelDifference>());
    // One changed channel must give exactly one entry, which shows that the empty result above did
    // not come from skipping the list.
    setRadio(radio, 500, "04625500");
    const QList<ChannelDifference> differences = compareChannels(program, BankTable(), radio);
    ASSERT_EQ(differences.size(), 1);
    EXPECT_EQ(differences[0].channel, 500);
    EXPECT_EQ(countToSend(differences), 1);
}

struct DescribeCase {
    ChannelState state;
    const char* text;
};

TEST(DescribeChannel, FrequencyInMegahertzAndTheTrunkFlag) {
    // The last four of the eight digits are the decimals and leading zeros are dropped: 00466100
    // reads as 46.6100 MHz. All zeros means no frequency, and text in another form is quoted as it
    // stands.
    const DescribeCase cases[] = {
        {{"04625625", false}, "462.5625 MHz"},  {{"00466100", true}, "46.6100 MHz, trunked"},
        {{"12400000", false}, "1240.0000 MHz"}, {{"00000000", false}, "no frequency"},
        {{"462.5625", false}, "\"462.5625\""},
    };
    for (const DescribeCase& c : cases)
        EXPECT_EQ(describeChannel(c.state), QString::fromLatin1(c.text)) << c.text;
}

TEST(DifferenceLine, BeginsWithTheChannelAndSaysWhatAnUploadDoes) {
    // The wording depends on what differs: "writes the frequency" when that changes, "writes it as
    // a trunked channel" when only the trunk flag does. Reasons follow "unchanged:" if something
    // is sent, and "an upload changes nothing:" if not.
    const std::pair<ChannelDifference, const char*> cases[] = {
        {sent(17, 17, {"04625625", false}, {"04625500", false}, {"PM017 04625625"}),
         "17: the program holds 462.5625 MHz, the radio 462.5500 MHz; an upload writes the frequency"},
        {sent(601, 601, {"04655500", true}, {"04625500", false},
              {"TR M 2", "KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13"}),
         "601: the program holds 465.5500 MHz, trunked, the radio 462.5500 MHz; an upload writes the "
         "frequency as a trunked channel"},
        {sent(601, 601, {"04655500", true}, {"04655500", false},
              {"TR M 2", "KEY13H", "KEY02 13", "KEY04", "PM601 04655500", "KEY13"}),
         "601: the program holds 465.5500 MHz, trunked, the radio 465.5500 MHz; an upload writes it as a "
         "trunked channel"},
        {sent(999, 2, {"04625625", false}, {"04625500", true}, {"PM999 04625625"}, {RadioTrunked}),
         "999: the program holds 462.5625 MHz, the radio 462.5500 MHz, trunked; an upload writes the "
         "frequency; unchanged: the radio's trunk flag is on, and an upload does not clear it"},
        {notSent(1000, 1000, {"01234500", false}, {"00000000", false},
                 {"an upload does not write channel 1000"}),
         "1000: the program holds 123.4500 MHz, the radio no frequency; an upload changes nothing: an upload "
         "does not write channel 1000"},
    };
    for (const auto& [difference, line] : cases)
        EXPECT_EQ(differenceLine(difference), QString::fromLatin1(line));
}

} // namespace
