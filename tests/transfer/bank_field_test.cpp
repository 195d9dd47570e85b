// One bank field, one bank: the display's bank-name line, the upload's trunk setup and the compare read a
// channel's bank field by the one rule, bankOf.
#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "support/fake_serial_port.h"
#include "transfer/channel_compare.h"

#include <gtest/gtest.h>

using namespace scanwright;

namespace {

struct BankFieldCase {
    const char* name;
    FieldValue bank;
    int expected; // the bank it names, 0 for none
};

const BankFieldCase bankFields[] = {
    {"a number", FieldValue::number(3), 3},
    {"digits", FieldValue::text("3"), 3},
    {"a blank before", FieldValue::text(" 3"), 3},
    {"blanks around", FieldValue::text(" 3 "), 3},
    {"a leading zero", FieldValue::text("03"), 3},
    {"a whole decimal", FieldValue::text("3.0"), 3},
    {"the last bank", FieldValue::text("20"), 20},
    {"empty", FieldValue::text(""), 0},
    {"no field", FieldValue(), 0},
    {"zero", FieldValue::text("0"), 0},
    {"past the last bank", FieldValue::text("21"), 0},
    {"a fraction", FieldValue::text("3.5"), 0},
    {"letters", FieldValue::text("x"), 0},
    {"too large for any whole number", FieldValue::number(1e300), 0},
};

TEST(BankField, DisplayUploadAndCompareNameTheSameBank) {
    EXPECT_EQ(BankTable::Slots, BankCount);
    for (const BankFieldCase& c : bankFields) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bankOf(c.bank).value_or(0), c.expected);

        Database database{QStringLiteral("/nonexistent")};
        for (int bank = 1; bank <= BankCount; ++bank) {
            database.banks[bank].name = FieldValue::text(QStringLiteral("Bank %1").arg(bank));
            database.banks[bank].type = FieldValue::text("2");
        }
        ChannelRecord& record = database.channels[1];
        record = {FieldValue::number(1),
                  c.bank,
                  FieldValue::text("04625925"),
                  {},
                  FieldValue::text("TN"),
                  FieldValue::text("DF"),
                  FieldValue::text("Dispatch"),
                  {},
                  {},
                  {}};

        // The display: the bank-name line of the channel the radio reports.
        FakeSerialPort* port = new FakeSerialPort;
        RadioSession session{std::unique_ptr<SerialPort>(port), LinkTimings{.answerQuietMs = 0}};
        Scanner scanner{session, database};
        session.open({.port = 1, .baud = 9600});
        port->script({"C001  04625925 TF DFDF 0000000000\r"});
        scanner.pollStatus();
        EXPECT_EQ(scanner.display().description, "Dispatch");
        EXPECT_EQ(scanner.display().bankName,
                  c.expected ? QStringLiteral("Bank %1").arg(c.expected) : QString());

        // The upload: the trunk setup of the channel's bank goes ahead of its "PM".
        const std::optional<UploadChannel> upload = planSlotUpload(record, database.banks);
        ASSERT_TRUE(upload);
        EXPECT_EQ(carriesTrunkSetup(*upload), c.expected != 0);

        // The compare: a radio holding the channel conventional gets it trunked only with its bank's setup.
        ChannelTable radio;
        for (int channel = 1; channel <= ChannelCount; ++channel)
            radio[channel] = {{},
                              {},
                              FieldValue::text("04625925"),
                              {},
                              FieldValue::text("TF"),
                              FieldValue::text("DF"),
                              {},
                              {},
                              {},
                              {}};
        const QList<ChannelDifference> differences =
            compareChannels(database.channels, database.banks, radio);
        ASSERT_EQ(differences.size(), 1);
        EXPECT_EQ(differences[0].send, c.expected != 0);
        if (c.expected) {
            EXPECT_EQ(differences[0].upload, *upload);
        }
    }
}

} // namespace
