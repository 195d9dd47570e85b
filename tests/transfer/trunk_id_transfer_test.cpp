/*
 * Runs trunk ID uploads and downloads against the simulated radio and checks the commands written,
 * the records and grid cells changed, the polls left running and the outcome reported. A transfer
 * covers ten consecutive records, matched in order to positions 1 to 10 of one of the radio's
 * lists, with position 10 written as 0 on the wire. The list and the radio start with different
 * IDs, so a check can tell which side a value came from. Bad input is refused when the request is
 * made, before anything is sent.
 */
#include "transfer/trunk_id_transfer.h"

#include "transfer_fixture.h"

using namespace scanwright;

namespace {

// Seven times the record number, padded to six digits: record 21 gives "000147" and record 1000
// gives "007000". No two records share an ID, and none can equal the radio's, which start with 9.
QString idOf(int record) {
    return QStringLiteral("%1").arg(record * 7, 6, 10, QLatin1Char('0'));
}

// Fills the 1000 records of the list and ten IDs in the radio's list A. The radio's other lists
// get nothing here, so an ID found in list B after an upload was put there by it.
struct TrunkIds : TransferFixture {
    TrunkIds() {
        for (int record = 1; record <= 1000; ++record) {
            database.trunkIds[record] = {FieldValue::text(QStringLiteral("Service %1").arg(record)),
                                         FieldValue::text(idOf(record))};
            // The grid keeps its own copy of the text, service in column 1 and ID in column 2, so
            // it is filled beside the records and the download test checks both.
            database.trunkIdGrid.setCell(record, 1, QStringLiteral("Service %1").arg(record));
            database.trunkIdGrid.setCell(record, 2, idOf(record));
        }
        // Slots 1 to 9 get 900001 to 900009. Slot 10 becomes 0 in both places, giving "IC A0
        // 900000".
        for (int slot = 1; slot <= 10; ++slot)
            radio.handleCommand("IC A" + QByteArray::number(slot % 10) + " 90000" +
                                QByteArray::number(slot % 10));
    }
};

TEST(TrunkIdUpload, WritesTenRecordsIntoTheListAfterManual) {
    TrunkIds f;
    f.setPolls({.search = true, .autoMode = true});
    // A record without an ID inside the range being sent. It falls on position 5 (25 - 21 + 1) and
    // is still sent, as "IC B5 " with nothing after the blank, so the records after it keep their
    // positions.
    f.database.trunkIds[25].id = FieldValue();
    TransferRequest request = uploadTrunkIds(f.session, f.database, "21", "B");
    ASSERT_TRUE(request.operation);
    QStringList modes;
    // Connected before the run, because the request, and the operation with it, is moved away
    // there.
    QObject::connect(request.operation.get(), &TransferOperation::radioModeSet,
                     [&modes](const QString& mode) { modes << mode; });
    const Outcome outcome = f.run(std::move(request));

    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Done,
                                "Sent the IDs of records 21 to 30 to the radio's list B.", 0, 0}));
    // KEY01 has to come before the first ID. Then record 21 (21 * 7 = 147) goes to position 1 and
    // so on, up to record 30 (210) at position 0.
    EXPECT_EQ(f.commands(), (QList<QByteArray>{"KEY01", "IC B1 000147", "IC B2 000154", "IC B3 000161",
                                               "IC B4 000168", "IC B5 ", "IC B6 000182", "IC B7 000189",
                                               "IC B8 000196", "IC B9 000203", "IC B0 000210"}));
    EXPECT_EQ(modes, QStringList{"MANUAL"}) << "the window shows the mode the Manual key set";
    EXPECT_EQ(f.polls(), (PollsOn{.search = true, .autoMode = true}));
    // Asked for by position, 1 to 10, unlike the wire, where the same place is 0.
    EXPECT_EQ(f.radio.trunkId('B', 10), "000210");
}

TEST(TrunkIdDownload, FillsTenRecordsFromTheStartAndTheStatusPollRunsAgain) {
    TrunkIds f;
    // Four polls are on beforehand so that the check at the end can tell those that survive a
    // download (status and auto mode) from those it leaves off (search and ID search).
    f.setPolls({.status = true, .search = true, .idSearch = true, .autoMode = true});
    const Outcome outcome = f.run(downloadTrunkIds(f.session, f.database, "5", "A"));

    EXPECT_EQ(outcome,
              (Outcome{Outcome::Kind::Done, "Read list A of the radio into records 5 to 14.", 10, 10}));
    // Unlike the upload, the download sends no KEY01; the ten questions are all that is written.
    EXPECT_EQ(f.commands(), (QList<QByteArray>{"IC A1", "IC A2", "IC A3", "IC A4", "IC A5", "IC A6", "IC A7",
                                               "IC A8", "IC A9", "IC A0"}));
    for (int record = 5; record <= 14; ++record) {
        // Record 5 takes position 1, as (5 - 4) % 10 is 1; record 14 takes position 10, which
        // gives 0 and so "900000".
        const QString id = QStringLiteral("90000%1").arg((record - 4) % 10);
        EXPECT_EQ(f.database.trunkIds[record].id, FieldValue::text(id)) << "record " << record;
        EXPECT_EQ(f.database.trunkIdGrid.cell(record, 2), id) << "row " << record;
        // Only the ID is replaced; the service text typed for the record stays.
        EXPECT_EQ(f.database.trunkIds[record].service,
                  FieldValue::text(QStringLiteral("Service %1").arg(record)));
    }
    // The records on either side of the range, 4 and 15, must keep their own IDs, which would
    // catch a range that is off by one.
    EXPECT_EQ(f.database.trunkIds[4].id, FieldValue::text(idOf(4)));
    EXPECT_EQ(f.database.trunkIds[15].id, FieldValue::text(idOf(15)));
    EXPECT_EQ(f.database.trunkIdGrid.cell(15, 2), idOf(15));
    EXPECT_EQ(f.polls(), (PollsOn{.status = true, .autoMode = true}));
    // The third progress text: ID 3 goes into record 5 + 3 - 1 = 7.
    EXPECT_EQ(f.progress.value(2), "Reading ID 3 of 10 into record 7");
}

struct IdWording {
    const char* name;
    // The radio's answer to "IC Ls" for the ID it holds, and what follows it a moment later.
    std::function<QByteArray(const QByteArray& exact)> answer;
    // Sent 2 ms after the command, within the fixture's quiet time of 5 ms. Empty means nothing
    // follows.
    QByteArray later;
};

const IdWording idWordings[] = {
    {"eleven characters, no return", [](const QByteArray& exact) { return exact; }, ""},
    {"a closing return", [](const QByteArray& exact) { return exact + "\r"; }, ""},
    {"a return that comes late", [](const QByteArray& exact) { return exact; }, "\r"},
    {"blanks and a return", [](const QByteArray& exact) { return exact + "   \r"; }, ""},
    {"a talk group report first", [](const QByteArray& exact) { return "ID S 000416\r+\r" + exact + "\r"; },
     ""},
    // The radio promises the ID's place in the answer, not what goes before it.
    {"another wording before the ID", [](const QByteArray& exact) { return "xx" + exact.mid(2) + "\r"; }, ""},
    {"a return among the first eleven", [](const QByteArray& exact) { return "\rI\r" + exact.mid(2); }, ""},
};

class WordedIdAnswer : public testing::TestWithParam<IdWording> {};

// Each wording is applied to all ten answers of a download, and whatever surrounds the ID must
// stay out of the record.
TEST_P(WordedIdAnswer, StoresTheIdAlone) {
    const IdWording& c = GetParam();
    TrunkIds f;
    // A four-digit ID among the six-digit ones: it must be stored as "0416", neither padded nor
    // with neighbouring characters taken in.
    f.radio.handleCommand("IC A4 0416");
    f.port->setResponder([&f, &c](const QByteArray& command) -> QByteArray {
        if (!c.later.isEmpty())
            QTimer::singleShot(2, [&f, &c] { f.port->inject(c.later); });
        return c.answer(f.radio.handleCommand(command));
    });
    const Outcome outcome = f.run(downloadTrunkIds(f.session, f.database, "1", "A"));

    EXPECT_EQ(outcome.kind, Outcome::Kind::Done) << outcome.text.toStdString();
    QStringList ids;
    for (int record = 1; record <= 10; ++record)
        ids << f.database.trunkIds[record].id.toText();
    EXPECT_EQ(ids, (QStringList{"900001", "900002", "900003", "0416", "900005", "900006", "900007", "900008",
                                "900009", "900000"}));
}

INSTANTIATE_TEST_SUITE_P(Answers, WordedIdAnswer, testing::ValuesIn(idWordings), [](const auto& info) {
    std::string name;
    // GoogleTest accepts only letters, digits and underscores in these names, so "a closing
    // return" becomes "a_closing_return". The cast is needed because isalnum is undefined for
    // negative char values.
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(TrunkIdDownload, RejectionIsAskedAgainNotStored) {
    // "NG", and an answer too short to hold an ID, to the first "IC A3".
    for (const QByteArray& first : {QByteArray("NG\r"), QByteArray("??")}) {
        SCOPED_TRACE(first.toStdString());
        TrunkIds f;
        int asked = 0;
        f.port->setResponder([&f, &asked, &first](const QByteArray& command) -> QByteArray {
            // The count rises only for "IC A3", since && stops at any other command. The first
            // such question gets the bad answer, the second the radio's real one.
            if (command == "IC A3" && ++asked == 1)
                return first;
            return f.radio.handleCommand(command);
        });
        const Outcome outcome = f.run(downloadTrunkIds(f.session, f.database, "5", "A"));

        EXPECT_EQ(outcome.kind, Outcome::Kind::Done);
        EXPECT_EQ(f.port->written(),
                  "IC A1\rIC A2\rIC A3\rIC A3\rIC A4\rIC A5\rIC A6\rIC A7\rIC A8\rIC A9\rIC A0\r");
        // Position 3 lands in record 7 (5 + 3 - 1), which must hold the ID from the second answer.
        EXPECT_EQ(f.database.trunkIds[7].id, FieldValue::text("900003"));
    }
}

// The time-out says what to check where the reader sets the line: the SetUp page, or --port and --speed.
TEST(TrunkIdDownload, SilentRadioEndsWithTheIdsSoFarKept) {
    const QString check =
        "The radio gave no ID for position 4 of its list A (asked 3 times). Check that the "
        "radio is in remote mode and in trunk mode, that the cable is plugged in, and that ";
    const struct {
        Audience audience;
        QString text;
    } cases[] = {
        {Audience::Window, check +
                               "the port and speed on the SetUp page are the radio's. Records 5 to 7 were "
                               "filled and are kept."},
        {Audience::CommandLine, check + "--port and --speed name the radio's port (/dev/fake1) and speed. "
                                        "Records 5 to 7 were filled and are kept."},
    };
    for (const auto& c : cases) {
        TrunkIds f;
        f.session.setAudience(c.audience);
        f.port->setResponder([&f](const QByteArray& command) -> QByteArray {
            // An empty answer stands for silence. Positions 1 to 3 are answered as usual, so the
            // transfer gives up with three records filled.
            return command == "IC A4" ? QByteArray() : f.radio.handleCommand(command);
        });
        const Outcome outcome = f.run(downloadTrunkIds(f.session, f.database, "5", "A"));

        EXPECT_EQ(outcome, (Outcome{Outcome::Kind::TimedOut, c.text, 3, 10}));
        // The silent position is asked for three times and the download ends there: no "IC A5"
        // follows.
        EXPECT_EQ(f.commands(), (QList<QByteArray>{"IC A1", "IC A2", "IC A3", "IC A4", "IC A4", "IC A4"}));
        EXPECT_EQ(f.database.trunkIds[7].id, FieldValue::text("900003"));
        // The record meant for the silent position keeps its old ID, "000056".
        EXPECT_EQ(f.database.trunkIds[8].id, FieldValue::text(idOf(8)));
        // The status poll must be running after a time-out as well, not only after a good end.
        EXPECT_EQ(f.polls(), (PollsOn{.status = true}));
    }
}

struct Refusal {
    const char* start;
    const char* letter;
    bool upload;
    const char* reason;
};

// The highest start is 991 because 991 to 1000 is the last full run of ten; 992 would reach record
// 1001.
const char* const StartRange = "Type a record number from 1 to 991 into \"Starting at Record No.\": the 10 "
                               "records from there must lie within the 1000 of the trunk ID list.";
const char* const PickList = "Pick the radio's trunk list, A to E, in \"Select Trunk List\".";

// Covers both limits, text that is not a whole number ("5x", "1.5"), and letters that are missing,
// outside A to E, lower case or more than one.
const Refusal refusals[] = {
    {"", "A", true, StartRange},     {"0", "A", true, StartRange},  {"992", "A", true, StartRange},
    {"abc", "A", true, StartRange},  {"5x", "A", true, StartRange}, {"-1", "A", true, StartRange},
    {"1", "", true, PickList},       {"1", "F", true, PickList},    {"1", "a", true, PickList},
    {"", "A", false, StartRange},    {"0", "A", false, StartRange}, {"992", "A", false, StartRange},
    {"1.5", "A", false, StartRange}, {"1", "", false, PickList},    {"1", "AB", false, PickList},
};

class RefusedTrunkIdTransfer : public testing::TestWithParam<Refusal> {};

// The refusal comes back with the request itself: no operation exists to run, and the port has
// seen no command.
TEST_P(RefusedTrunkIdTransfer, SendsNothing) {
    const Refusal& c = GetParam();
    TrunkIds f;
    const TransferRequest request = c.upload ? uploadTrunkIds(f.session, f.database, c.start, c.letter)
                                             : downloadTrunkIds(f.session, f.database, c.start, c.letter);
    EXPECT_FALSE(request.operation);
    EXPECT_EQ(request.refusal, c.reason);
    EXPECT_EQ(f.port->written(), "");
}

INSTANTIATE_TEST_SUITE_P(Inputs, RefusedTrunkIdTransfer, testing::ValuesIn(refusals));

// The highest start record and the last list are still accepted. The operations are only made, not
// run.
TEST(TrunkIdTransfer, LastStartRecordsAreTaken) {
    TrunkIds f;
    EXPECT_TRUE(uploadTrunkIds(f.session, f.database, "991", "E").operation);
    EXPECT_TRUE(downloadTrunkIds(f.session, f.database, "991", "E").operation);
}

} // namespace
