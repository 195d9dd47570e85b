// What each transfer says of itself: what it has in hand (what Cancel lets it finish) and what a lost line
// left, asked of the transfer at a given step of its progress.
#include "transfer/channel_download.h"
#include "transfer/channel_upload.h"
#include "transfer/trunk_id_transfer.h"
#include "transfer/upload_changes.h"

#include "transfer_fixture.h"

using namespace scanwright;

namespace {

// A list of 1000 conventional channels and ten trunk IDs in the radio's list A; the radio holds every
// channel as the list does but 17 and 300.
struct Transfers : TransferFixture {
    Transfers() {
        for (int slot = 1; slot <= 1000; ++slot) {
            database.channels[slot] = {FieldValue::number(slot),
                                       FieldValue::number((slot - 1) / 50 + 1),
                                       FieldValue::text(QString::fromLatin1(frequencyOf(slot))),
                                       {},
                                       FieldValue::text(QStringLiteral("TF")),
                                       FieldValue::text(QStringLiteral("DF")),
                                       {},
                                       {},
                                       {},
                                       {}};
            radio.setChannel(slot, {frequencyOf(slot), false, false});
        }
        for (const int channel : {17, 300})
            radio.setChannel(channel, {"04625500", false, false});
        for (int slot = 1; slot <= 10; ++slot)
            radio.handleCommand("IC A" + QByteArray::number(slot % 10) + " 90000" +
                                QByteArray::number(slot % 10));
    }
};

struct StateCase {
    const char* name;
    std::function<TransferRequest(Transfers&)> make;
    Audience audience;
    int breakAt;     // the progress at which the line is lost
    QString inHand;  // what the transfer has in hand there
    QString stopped; // what it says the lost line left
};

const QString uploadKept =
    QStringLiteral("The radio keeps the first 3 channels of the upload as written, the "
                   "rest as before;");
const QString changesKept = QStringLiteral(
    "stopped after reading the radio's channels: the radio's line was lost. Some of the channels that differ "
    "may have been sent;");

const StateCase stateCases[] = {
    {"download, waiting for the next channel",
     [](Transfers& f) { return downloadChannels(f.session, f.database); }, Audience::Window, 2, "channel 3",
     "Download Channels stopped at channel 2 of 1000: the radio's line was lost. Channels 1 to 2 of the list "
     "are the radio's, the rest as before; Edit \u25B8 Undo puts the list back."},
    {"download on the command line", [](Transfers& f) { return downloadChannels(f.session, f.database); },
     Audience::CommandLine, 999, "channel 1000",
     "download stopped at channel 999 of 1000: the radio's line was lost."},
    {"upload, pausing after a channel", [](Transfers& f) { return uploadChannels(f.session, f.database); },
     Audience::Window, 3, "channel 3",
     "Upload Channels stopped at channel 3 of 999: the radio's line was lost. " + uploadKept +
         " Upload Changes sends the rest."},
    {"upload on the command line", [](Transfers& f) { return uploadChannels(f.session, f.database); },
     Audience::CommandLine, 3, "channel 3",
     "upload stopped at channel 3 of 999: the radio's line was lost. " + uploadKept +
         " upload --changed sends the rest."},
    {"compare, reading", [](Transfers& f) { return compareWithRadio(f.session, f.database); },
     Audience::Window, 5, "channel 6",
     "Compare with Radio stopped at channel 5 of 1000: the radio's line was lost. Nothing was compared."},
    {"upload changes, reading", [](Transfers& f) { return uploadChanges(f.session, f.database); },
     Audience::CommandLine, 40, "channel 41",
     "upload --changed stopped at channel 40 of 1000: the radio's line was lost. Nothing was compared and "
     "nothing was sent."},
    // The last channel read: what differs is sent next.
    {"upload changes, the last channel read",
     [](Transfers& f) { return uploadChanges(f.session, f.database); }, Audience::Window, 1000,
     "the channel in hand",
     "Upload Changes stopped at channel 1000 of 1000: the radio's line was lost. Nothing was compared and "
     "nothing was sent."},
    {"upload changes, writing", [](Transfers& f) { return uploadChanges(f.session, f.database); },
     Audience::Window, 1001, "the channel in hand",
     "Upload Changes " + changesKept + " Upload Changes again compares and sends what still differs."},
    {"upload changes, reading back", [](Transfers& f) { return uploadChanges(f.session, f.database); },
     Audience::Window, 1003, "the channel in hand",
     "Upload Changes " + changesKept + " Upload Changes again compares and sends what still differs."},
    // Sending what a compare found reads nothing first: from its first step channels go to the radio.
    {"sending what a compare found, writing",
     [](Transfers& f) { return sendComparedChanges(f.session, f.database, ChannelTable{}); },
     Audience::CommandLine, 1, "the channel in hand",
     "upload --changed " + changesKept + " upload --changed again compares and sends what still differs."},
    // The start record as typed, blanks and all.
    {"ID download, waiting for the next ID",
     [](Transfers& f) { return downloadTrunkIds(f.session, f.database, QStringLiteral(" 101 "), "A"); },
     Audience::Window, 1, "ID 2",
     "Download IDs stopped at ID 1 of 10: the radio's line was lost. Records 101 to 101 of the list are the "
     "radio's, the rest as before."},
};

TEST(TransferState, EachTransferSaysWhatItHasInHandAndWhatALostLineLeft) {
    for (const StateCase& c : stateCases) {
        SCOPED_TRACE(c.name);
        Transfers f;
        f.session.setAudience(c.audience);
        TransferRequest request = c.make(f);
        ASSERT_TRUE(request.operation) << request.refusal.toStdString();
        TransferOperation* transfer = request.operation.get();
        QString inHand;
        QString stopped;
        QObject::connect(transfer, &Operation::finished, [&stopped, transfer](const Outcome& outcome) {
            stopped = transfer->stoppedText(outcome);
        });
        const Outcome outcome = f.run(std::move(request), [&](TransferOperation& op, int done) {
            if (done != c.breakAt)
                return;
            inHand = op.inHand();
            f.port->breakLine(QStringLiteral("the device was removed"));
        });
        EXPECT_EQ(outcome.kind, Outcome::Kind::LineLost);
        EXPECT_EQ(inHand, c.inHand);
        EXPECT_EQ(stopped, c.stopped);
    }
}

// Before its first answer a reading transfer has its first item in hand; a transfer that only sends has
// nothing to finish first, and a stop of one that ended well leaves nothing to account for.
TEST(TransferState, BeforeTheFirstAnswerAndAfterAGoodEnd) {
    Transfers f;
    EXPECT_EQ(downloadChannels(f.session, f.database).operation->inHand(), "channel 1");
    EXPECT_EQ(compareWithRadio(f.session, f.database).operation->inHand(), "channel 1");
    EXPECT_EQ(downloadTrunkIds(f.session, f.database, "5", "A").operation->inHand(), "ID 1");
    EXPECT_EQ(uploadChannels(f.session, f.database).operation->inHand(), "channel 1");
    EXPECT_EQ(uploadTrunkIds(f.session, f.database, "5", "A").operation->inHand(), "");

    TransferRequest request = downloadTrunkIds(f.session, f.database, "5", "A");
    TransferOperation* transfer = request.operation.get();
    QString stopped = "unset";
    QObject::connect(transfer, &Operation::finished, [&stopped, transfer](const Outcome& outcome) {
        stopped = transfer->stoppedText(outcome);
    });
    EXPECT_EQ(f.run(std::move(request)).kind, Outcome::Kind::Done);
    EXPECT_EQ(stopped, "");
}

} // namespace
