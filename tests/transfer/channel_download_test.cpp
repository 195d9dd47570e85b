/*
 * Channel downloads run here against a simulated radio, and the tests check the commands sent, the
 * slots and grid rows filled, the outcome and the polls left on. The fixture gives the radio
 * frequencies and the database the texts a reply doesn't carry, so a finished download must merge
 * the two. A test may put its own answers in front of the simulated radio, or act between channels
 * through the callback given to download(). The list of commands is the main evidence: it shows
 * repeats, an early end, and whether the closing commands went out.
 */
#include "transfer/channel_download.h"

#include "transfer_fixture.h"

#include <QHash>

using namespace scanwright;

namespace {

QString textOf(const FieldValue& field) {
    return field.toText();
}

// A radio whose every channel holds a frequency of its own; channel 7 trunked, channel 8 delayed.
struct Download : TransferFixture {
    // One entry for each lowerLimit signal, in the order they come; download() makes the
    // connection.
    QList<QString> lowerLimits;

    Download() {
        for (int channel = 1; channel <= 1000; ++channel)
            radio.setChannel(channel, {frequencyOf(channel), channel == 7, channel == 8});
        // Call sign, description and extras come from the database alone. They are filled
        // beforehand so that a download which replaced whole records, and not just the radio's
        // fields, would fail the check of slot 1.
        for (int slot = 1; slot <= 1000; ++slot) {
            ChannelRecord& record = database.channels[slot];
            record.callSign = FieldValue::text(QStringLiteral("CALL%1").arg(slot));
            record.description = FieldValue::text(QStringLiteral("Description %1").arg(slot));
            record.extra1 = FieldValue::number(1);
            record.extra2 = FieldValue::text(QStringLiteral("two"));
            record.extra3 = FieldValue::number(3);
            // The grid is filled apart from the records: column 4 holds the call sign and column 7
            // the description, and the row checks expect both to outlast the download.
            database.channelGrid.setCell(slot, 4, QStringLiteral("CALL%1").arg(slot));
            database.channelGrid.setCell(slot, 7, QStringLiteral("Description %1").arg(slot));
        }
    }

    // The signal is connected before run() takes the request over, for afterwards the operation is
    // out of reach here. The static cast checks nothing: the request must hold an operation, and
    // that must be a ChannelDownload. The lambda holds `this`, so the fixture has to outlive the
    // run.
    Outcome download(const std::function<void(TransferOperation&, int)>& during = nullptr) {
        TransferRequest request = downloadChannels(session, database);
        QObject::connect(static_cast<ChannelDownload*>(request.operation.get()), &ChannelDownload::lowerLimit,
                         [this](const QString& frequency) { lowerLimits << frequency; });
        return run(std::move(request), during);
    }

    // The radio answers as `answer` says; nullopt leaves it to the simulated radio.
    void answerWith(std::function<std::optional<QByteArray>(const QByteArray& command, int asked)> answer) {
        // The count of each command lives in the closure, hence `mutable`, and starts afresh with
        // each call of answerWith.
        port->setResponder(
            [this, answer, asked = QHash<QByteArray, int>()](const QByteArray& command) mutable {
                // A new hash entry starts at 0 and is raised before the call, so the first "MA002"
                // arrives with asked 1. An empty QByteArray is still an answer, namely silence;
                // only nullopt passes the command on to the radio.
                if (const std::optional<QByteArray> own = answer(command, ++asked[command]))
                    return *own;
                return radio.handleCommand(command);
            });
    }
};

// The 1001 commands of a download without repeats: "QUF", then one "MA" for each channel. The
// closing "QUN" and "KEY00" are left for the caller to append.
QList<QByteArray> askedInOrder() {
    QList<QByteArray> commands{"QUF"};
    for (int channel = 1; channel <= 1000; ++channel)
        commands << "MA" + digits(channel);
    return commands;
}

TEST(ChannelDownloadOperation, ReadsAll1000ChannelsIntoTheirSlotsAndRows) {
    Download f;
    // Every poll named here starts switched on, so the check at the end can tell those the
    // download turns off (search and idSearch) from those that are on again afterwards.
    f.setPolls({.status = true, .search = true, .idSearch = true, .autoMode = true});
    const Outcome outcome = f.download();

    EXPECT_EQ(outcome,
              (Outcome{Outcome::Kind::Done,
                       "Read all 1000 channels from the radio. Save File keeps them in the channel file.",
                       1000, 1000}));
    EXPECT_EQ(f.commands(), askedInOrder() << "QUN"
                                           << "KEY00");
    EXPECT_EQ(f.polls(), (PollsOn{.status = true, .autoMode = true})) << "auto mode as it was before";
    EXPECT_EQ(f.progress.size(), 1000);
    // The list counts from 0, so entry 455 belongs to channel 456. value() gives an empty text
    // past the end, and a list too short fails the check without stopping the test binary.
    EXPECT_EQ(f.progress.value(455), "Reading channel 456 of 1000");
    EXPECT_EQ(f.lowerLimits.size(), 1000);
    EXPECT_EQ(f.lowerLimits.value(999), "01001000");

    const ChannelRecord& first = f.database.channels[1];
    // The channel is kept as the three-digit text of the reply, the bank as a number. From the
    // call sign on, the fields that a reply lacks are still those of the fixture.
    EXPECT_EQ(first,
              (ChannelRecord{FieldValue::text("001"), FieldValue::number(1), FieldValue::text("01000001"),
                             FieldValue::text("CALL1"), FieldValue::text("TF"), FieldValue::text("DF"),
                             FieldValue::text("Description 1"), FieldValue::number(1),
                             FieldValue::text("two"), FieldValue::number(3)}));
    EXPECT_EQ(textOf(f.database.channels[7].trunk), "TN");
    EXPECT_EQ(textOf(f.database.channels[8].delay), "DN");
    // Three digits have no room for 1000, so the record holds "000", while row 1000 of the grid
    // shows "1000" in its first two columns.
    EXPECT_EQ(textOf(f.database.channels[1000].channel), "000");
    EXPECT_EQ(textOf(f.database.channels[1000].frequency), "01001000");

    const GridModel& grid = f.database.channelGrid;
    const QStringList row1 = {"001", "001", "1", "01000001", "CALL1", "TF", "DF", "Description 1"};
    const QStringList row1000 = {"1000",     "1000", "20", "01001000",
                                 "CALL1000", "TF",   "DF", "Description 1000"};
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(grid.cell(1, column), row1[column]) << "row 1 column " << column;
        EXPECT_EQ(grid.cell(1000, column), row1000[column]) << "row 1000 column " << column;
    }
    EXPECT_EQ(grid.cell(7, 5), "TN");
    EXPECT_EQ(grid.cell(8, 6), "DN");
}

TEST(ChannelDownloadOperation, BanksOf50Channels) {
    Download f;
    f.download();
    // Both sides of the bank borders: (50 - 1) / 50 + 1 is 1, (51 - 1) / 50 + 1 is 2, and channel
    // 1000 gives 999 / 50 + 1 = 20.
    const std::pair<int, int> banks[] = {{1, 1},    {50, 1},   {51, 2},   {950, 19},
                                         {951, 20}, {999, 20}, {1000, 20}};
    for (auto [channel, bank] : banks) {
        EXPECT_EQ(f.database.channels[channel].bank, FieldValue::number(bank)) << "channel " << channel;
        EXPECT_EQ(f.database.channelGrid.cell(channel, 2), QString::number(bank)) << "row " << channel;
    }
}

// These replies carry the frequencies the fixture gives the same channels, so the slot checks hold
// whether a reply was scripted or came from the simulated radio.
const QByteArray Reply2 = "C002  01000002 TF DFDF PF A MANU \r";
const QByteArray Reply1 = "C001  01000001 TF DFDF PF A MANU \r";
const QByteArray Reply5 = "C005  01000005 TF DFDF PF A MANU \r";

struct Misanswer {
    // Also the source of the test's name, so two cases must still differ once their blanks and
    // commas have become underscores.
    const char* name;
    QByteArray firstAnswer; // to the first "MA002"
    // 1 when the right reply is found behind other input, 2 when the first answer is given up and
    // the question repeated.
    int asked;              // how often "MA002" goes out
};

// The first answer to "MA002" is not channel 2's reply; the simulated radio answers every later one.
const Misanswer misanswers[] = {
    {"rejection", "NG\r", 2},
    {"line noise", QByteArray(34, '#'), 2},
    {"a later channel", Reply5, 2},
    {"an unreadable channel", "CXYZ  01000002 TF DFDF PF A MANU \r", 2},
    {"a ready marker, then the reply", "+\r" + Reply2, 1},
    {"a late answer for channel 1 first", Reply1 + Reply2, 1},
    {"a rejection with the reply behind it", "NG\r" + Reply2, 2},
    // The radio's own reports are no answer to the question: its answer is still to come.
    {"a talk group report, then the reply", "ID S 000416\r+\r" + Reply2, 1},
    {"a search report, then the reply", "SRCH  04625925\r+\r" + Reply2, 1},
};

class MisansweredChannel : public testing::TestWithParam<Misanswer> {};

TEST_P(MisansweredChannel, IsAskedAgainUntilItsOwnReplyCame) {
    const Misanswer& c = GetParam();
    Download f;
    f.answerWith([&c](const QByteArray& command, int asked) -> std::optional<QByteArray> {
        // Only the first "MA002" gets the scripted answer. A repeat reaches the simulated radio,
        // which knows channel 2, so each case can go on.
        if (command != "MA002" || asked > 1)
            return std::nullopt;
        return c.firstAnswer;
    });
    // Five channels are enough to show that the download is back in step after channel 2, with
    // channels 3 to 5 asked once each.
    const Outcome outcome = f.download([](TransferOperation& op, int done) {
        if (done == 5)
            op.stopAfterCurrent();
    });

    EXPECT_EQ(outcome.kind, Outcome::Kind::Cancelled) << outcome.text.toStdString();
    QList<QByteArray> sent{"QUF", "MA001"};
    for (int asked = 0; asked < c.asked; ++asked)
        sent << "MA002";
    sent << "MA003"
         << "MA004"
         << "MA005"
         << "QUN"
         << "KEY00";
    EXPECT_EQ(f.commands(), sent);
    EXPECT_EQ(textOf(f.database.channels[2].frequency), "01000002");
    EXPECT_EQ(textOf(f.database.channels[5].frequency), "01000005");
    EXPECT_EQ(f.database.channelGrid.cell(5, 3), "01000005");
}

// GoogleTest takes only letters, digits and underscores in a parameter's name: "line noise"
// becomes "line_noise". The cast is needed because isalnum is undefined for a negative char.
INSTANTIATE_TEST_SUITE_P(Answers, MisansweredChannel, testing::ValuesIn(misanswers), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(ChannelDownloadOperation, SilentRadioEndsWithTheChannelsSoFarKept) {
    Download f;
    f.answerWith([](const QByteArray& command, int) -> std::optional<QByteArray> {
        // "MA004" gives 4, so channels 1 to 3 are answered and the silence begins with the fourth.
        if (command.startsWith("MA") && command.mid(2).toInt() >= 4)
            return QByteArray();
        return std::nullopt;
    });
    f.setPolls({.search = true});
    const Outcome outcome = f.download();

    EXPECT_EQ(
        outcome,
        (Outcome{Outcome::Kind::TimedOut,
                 "The radio did not answer with channel 4 (asked 3 times). Check that the radio is in remote "
                 "mode (hold its Remote button for 2 seconds), that the cable is plugged in, and that the "
                 "port (/dev/fake1) and speed on the SetUp page are the radio's. Channels 1 to 3 were read "
                 "and are kept in the channel list.",
                 3, 1000}));
    // Three questions without an answer end the download, yet "QUN" and "KEY00" still go out, as
    // after a full run.
    EXPECT_EQ(f.commands(), (QList<QByteArray>{"QUF", "MA001", "MA002", "MA003", "MA004", "MA004", "MA004",
                                               "QUN", "KEY00"}));
    EXPECT_EQ(textOf(f.database.channels[3].frequency), "01000003");
    EXPECT_EQ(f.database.channels[4].frequency, FieldValue());
    EXPECT_EQ(f.polls(), (PollsOn{.status = true}));
}

TEST(ChannelDownloadOperation, CancelStopsAfterTheChannelInHand) {
    Download f;
    const Outcome outcome = f.download([](TransferOperation& op, int done) {
        if (done == 5)
            op.stopAfterCurrent();
    });

    EXPECT_EQ(
        outcome,
        (Outcome{Outcome::Kind::Cancelled,
                 "Download stopped. Channels 1 to 5 were read and are kept in the channel list.", 5, 1000}));
    // The stop is asked for once five channels are done, so "MA006" is not sent, but the two
    // closing commands are.
    EXPECT_EQ(f.commands(),
              (QList<QByteArray>{"QUF", "MA001", "MA002", "MA003", "MA004", "MA005", "QUN", "KEY00"}));
    EXPECT_EQ(f.database.channels[6].frequency, FieldValue());
    EXPECT_EQ(f.polls(), (PollsOn{.status = true}));
}

TEST(ChannelDownloadOperation, LineLostKeepsTheChannelsSoFarAndSendsNothingMore) {
    Download f;
    // The line breaks once the third channel has been counted, so its slot is already filled.
    const Outcome outcome = f.download([&f](TransferOperation&, int done) {
        if (done == 3)
            f.port->breakLine(QStringLiteral("the device was removed"));
    });

    EXPECT_EQ(outcome.kind, Outcome::Kind::LineLost) << outcome.text.toStdString();
    EXPECT_EQ(f.commands(), (QList<QByteArray>{"QUF", "MA001", "MA002", "MA003"}));
    EXPECT_EQ(textOf(f.database.channels[3].frequency), "01000003");
    EXPECT_EQ(f.database.channels[4].frequency, FieldValue());
    // Unlike a timeout or a cancel, a lost line leaves the status poll off too.
    EXPECT_EQ(f.polls(), PollsOn());
}

} // namespace
