/*
 * Compares the channel list with a simulated radio, sends the channels that differ and reads them
 * back. A full run has three stages in a fixed order: read all 1000 channels, write the differing
 * ones, then check those. Progress counts them as one row of steps, so with n differences the
 * total is 1000 + 2n. A compare ends after the first stage, and sendComparedChanges skips it by
 * using an earlier reading. The Sync fixture keeps the report that the operation emits, and the
 * tests set it beside the exact commands, which end with QUN and KEY00 even after a cancel or a
 * timeout.
 */
#include "transfer/upload_changes.h"

#include "transfer_fixture.h"

#include <optional>

using namespace scanwright;

namespace {

// A channel list of 1000 conventional channels, each with a frequency of its own, and a radio that
// holds them all but channels 17, 300 and 999, which it holds with other frequencies.
struct Sync : TransferFixture {
    // Stays empty until the operation emits compared, so a test can tell that no comparison took
    // place.
    std::optional<SyncReport> report;

    Sync() {
        for (int slot = 1; slot <= 1000; ++slot) {
            // Banks hold 50 channels each: channel 601 gives 600 / 50 + 1 = 13, which the trunked
            // test relies on.
            database.channels[slot] = {FieldValue::number(slot),
                                       FieldValue::number((slot - 1) / 50 + 1),
                                       FieldValue::text(QString::fromLatin1(frequencyOf(slot))),
                                       FieldValue::text(QStringLiteral("CALL%1").arg(slot)),
                                       FieldValue::text(QStringLiteral("TF")),
                                       FieldValue::text(QStringLiteral("DF")),
                                       {},
                                       {},
                                       {},
                                       {}};
            // The radio gets the frequency that the list has, so the two agree until the loop
            // below changes three channels.
            radio.setChannel(slot, {frequencyOf(slot), false, false});
        }
        for (const int channel : {17, 300, 999})
            radio.setChannel(channel, {"04625500", false, false});
    }

    // Takes only requests whose operation is a ChannelSync, because the static_cast is unchecked.
    // A refused request, which has no operation, must not be passed in.
    Outcome sync(TransferRequest request,
                 const std::function<void(TransferOperation&, int)>& during = nullptr) {
        // Connected before the request is moved into run. A later report replaces an earlier one,
        // so the tests see the last.
        QObject::connect(static_cast<ChannelSync*>(request.operation.get()), &ChannelSync::compared,
                         [this](const SyncReport& given) { report = given; });
        return run(std::move(request), during);
    }

    // The commands after the reading of all 1000 channels, which must come first.
    QList<QByteArray> afterReading() const {
        QList<QByteArray> all = commands();
        // QUF comes before the first read, so the reading takes up 1001 commands in all.
        QList<QByteArray> reading{"QUF"};
        for (int channel = 1; channel <= 1000; ++channel)
            reading << "MA" + digits(channel);
        // A wrong reading fails the test but lets it go on. first() needs at least 1001 commands
        // in the log, so a run that stops during the reading has to be checked with commands()
        // instead.
        EXPECT_EQ(all.first(reading.size()), reading);
        return all.mid(reading.size());
    }
};

// Keeps the order of the differences, so the tests also check that channels come in ascending
// order.
QList<int> channelsOf(const QList<ChannelDifference>& differences) {
    QList<int> channels;
    for (const ChannelDifference& each : differences)
        channels << each.channel;
    return channels;
}

TEST(CompareWithRadio, ListsTheDifferingChannelsAndTouchesNeitherTheListNorTheRadio) {
    Sync f;
    f.setPolls({.status = true, .search = true, .idSearch = true, .autoMode = true});
    // A copy from before the run, to compare channel 17 with afterwards.
    const ChannelTable before = f.database.channels;
    const quint64 revision = f.database.channels.revision();
    const Outcome outcome = f.sync(compareWithRadio(f.session, f.database));

    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Done,
                                "3 channels of the radio differ from what an upload would "
                                "write; Upload Changes sends them.",
                                1000, 1000}));
    // No PM command appears: a compare writes no channel to the radio.
    EXPECT_EQ(f.afterReading(), (QList<QByteArray>{"QUN", "KEY00"}));
    ASSERT_TRUE(f.report);
    EXPECT_EQ(channelsOf(f.report->differences), (QList<int>{17, 300, 999}));
    // The report keeps both sides of a difference: what the radio holds and what the list would
    // write.
    EXPECT_EQ(f.report->differences[0].radio, (ChannelState{"04625500", false}));
    EXPECT_EQ(f.report->differences[0].program, (ChannelState{"01000017", false}));
    EXPECT_TRUE(f.report->sent.isEmpty());
    // An unchanged revision is a stricter check than equal contents, as it covers the whole table
    // and not just channel 17.
    EXPECT_EQ(f.database.channels.revision(), revision);
    EXPECT_TRUE(f.database.channels[17] == before[17]);
    EXPECT_EQ(f.radio.channel(17).frequency, "04625500");
    // All four polls were on before; only the status poll is on afterwards.
    EXPECT_EQ(f.polls(), (PollsOn{.status = true}));
    EXPECT_EQ(f.progress.size(), 1000);
    // Index 455 is the message for channel 456, as the list starts at 0 and the channels at 1.
    EXPECT_EQ(f.progress.value(455), "Reading channel 456 of 1000");
}

TEST(UploadChanges, SendsOnlyTheDifferingChannelsAndReadsThemBack) {
    Sync f;
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database));

    // 1006 is 1000 reads, 3 writes and 3 checks.
    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Done, "Sent 3 channels to the radio; it holds all 3 as sent.",
                                1006, 1006}));
    // All the writes come first and the checks after them, not a check after each write.
    EXPECT_EQ(f.afterReading(), (QList<QByteArray>{"PM017 01000017", "PM300 01000300", "PM999 01000999",
                                                   "MA017", "MA300", "MA999", "QUN", "KEY00"}));
    ASSERT_TRUE(f.report);
    EXPECT_EQ(f.report->sent, (QList<int>{17, 300, 999}));
    EXPECT_TRUE(f.report->unconfirmed.isEmpty());
    // The differences are those left after the check, so they are empty once the radio holds what
    // was sent.
    EXPECT_TRUE(f.report->differences.isEmpty());
    for (const int channel : {17, 300, 999})
        EXPECT_EQ(f.radio.channel(channel).frequency, frequencyOf(channel));
    EXPECT_EQ(f.progress.size(), 1006);
    // Indexes 0 to 999 belong to the reading, so 1000 is the first write and 1005 the last check.
    EXPECT_EQ(f.progress.value(1000), "Writing channel 17 (1 of 3)");
    EXPECT_EQ(f.progress.value(1005), "Checking channel 999 (3 of 3)");
}

TEST(UploadChanges, SendsATrunkedChannelWithItsBanksSetup) {
    Sync f;
    f.database.channels[601].trunk = FieldValue::text(QStringLiteral("TN"));
    f.database.channels[601].bank = FieldValue::number(13);
    f.database.banks[13].type = FieldValue::text(QStringLiteral("2"));
    // Brings the three odd channels into line, which leaves channel 601 as the only difference.
    for (const int channel : {17, 300, 999})
        f.radio.setChannel(channel, {frequencyOf(channel), false, false});
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database));

    // The setup commands add no steps: one write and one check make 1002.
    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Done, "Sent 1 channel to the radio; it holds it as sent.",
                                1002, 1002}));
    // The bank's setup has to come before PM601, and KEY13 follows the write before the channel is
    // read back.
    EXPECT_EQ(f.afterReading(), (QList<QByteArray>{"TR M 2", "KEY13H", "KEY02 13", "KEY04", "PM601 01000601",
                                                   "KEY13", "MA601", "QUN", "KEY00"}));
    EXPECT_TRUE(f.radio.channel(601).trunk);
}

TEST(UploadChanges, NamesTheChannelsTheRadioDoesNotHoldAsSent) {
    Sync f;
    // The radio lets channel 300 go by: it keeps its old frequency.
    f.port->setResponder([&f](const QByteArray& command) {
        // No answer to a PM command doesn't stop the upload or make it a timeout. That the channel
        // was not taken comes out only in the check.
        return command.startsWith("PM300") ? QByteArray() : f.radio.handleCommand(command);
    });
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database));

    // The outcome is still Done, with the failed channel named in the text. The eight digits count
    // steps of 100 Hz: 01000300 reads as 100.0300 MHz and 04625500 as 462.5500 MHz.
    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Done,
                                "Sent 3 channels to the radio; it holds 2 of them as sent. Channel "
                                "300: sent 100.0300 MHz, the radio holds 462.5500 MHz. Upload "
                                "Changes sends it again.",
                                1006, 1006}));
    ASSERT_TRUE(f.report);
    // A channel that was sent but reads back otherwise is listed here and also stays among the
    // differences.
    EXPECT_EQ(f.report->unconfirmed, (QList<int>{300}));
    EXPECT_EQ(channelsOf(f.report->differences), (QList<int>{300}));
}

TEST(UploadChanges, NothingToSendSendsNothing) {
    Sync f;
    for (const int channel : {17, 300, 999})
        f.radio.setChannel(channel, {frequencyOf(channel), false, false});
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database));

    // With no differences the total remains 1000, as there is nothing to write or check.
    EXPECT_EQ(outcome,
              (Outcome{Outcome::Kind::Done, "The radio holds what an upload would write. Nothing was sent.",
                       1000, 1000}));
    EXPECT_EQ(f.afterReading(), (QList<QByteArray>{"QUN", "KEY00"}));
}

TEST(UploadChanges, CancelWhileReadingSendsNothing) {
    Sync f;
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database), [](TransferOperation& op, int done) {
        // The stop is asked for as step 5 completes, so MA006 is not sent.
        if (done == 5)
            op.stopAfterCurrent();
    });

    EXPECT_EQ(outcome, (Outcome{Outcome::Kind::Cancelled,
                                "Upload Changes stopped after reading 5 of 1000 channels; nothing was sent.",
                                5, 1000}));
    // The radio still gets QUN and KEY00 after the cancel.
    EXPECT_EQ(f.commands(),
              (QList<QByteArray>{"QUF", "MA001", "MA002", "MA003", "MA004", "MA005", "QUN", "KEY00"}));
    // A partial reading is not compared, so no report is emitted.
    EXPECT_FALSE(f.report);
}

TEST(UploadChanges, CancelWhileSendingStopsAfterTheChannelInHand) {
    Sync f;
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database), [](TransferOperation& op, int done) {
        // Step 1001 is the first write, that of channel 17.
        if (done == 1001)
            op.stopAfterCurrent();
    });

    // The total stays at the planned 1006, although the stop leaves out the other two writes and
    // all three checks.
    EXPECT_EQ(outcome,
              (Outcome{Outcome::Kind::Cancelled,
                       "Upload Changes stopped after sending 1 of 3 channels; those sent were not read "
                       "back. Compare with Radio shows what the radio holds.",
                       1001, 1006}));
    EXPECT_EQ(f.afterReading(), (QList<QByteArray>{"PM017 01000017", "QUN", "KEY00"}));
}

TEST(UploadChanges, SilentRadioWhileCheckingSaysWhatWasSent) {
    Sync f;
    f.port->setResponder([&f](const QByteArray& command) {
        // Silent once the channels were sent.
        return command == "MA300" && f.port->written().contains("PM999") ? QByteArray()
                                                                         : f.radio.handleCommand(command);
    });
    const Outcome outcome = f.sync(uploadChanges(f.session, f.database));

    // 1004 is 1000 reads, 3 writes and the one check that worked, of channel 17.
    EXPECT_EQ(outcome,
              (Outcome{Outcome::Kind::TimedOut,
                       "The radio did not answer with channel 300 (asked 3 times). Check that the radio "
                       "is in remote mode (hold its Remote button for 2 seconds), that the cable is "
                       "plugged in, and that the port (/dev/fake1) and speed on the SetUp page are the "
                       "radio's. 3 channels sent and not all read back: Compare with Radio shows what "
                       "the radio holds.",
                       1004, 1006}));
    // MA300 is asked three times, then the run closes without asking for MA999.
    EXPECT_EQ(f.afterReading(), (QList<QByteArray>{"PM017 01000017", "PM300 01000300", "PM999 01000999",
                                                   "MA017", "MA300", "MA300", "MA300", "QUN", "KEY00"}));
}

// Right after a compare, its reading of the radio stands in for a new one: only the channels that
// differ are written and read back.
TEST(SendCompared, WritesAndReadsBackOnlyTheChannelsTheCompareFound) {
    Sync f;
    TransferRequest comparing = compareWithRadio(f.session, f.database);
    // Taken now because the request is moved away below, while the handler still needs the
    // operation.
    auto* compare = static_cast<ChannelSync*>(comparing.operation.get());
    ChannelTable read;
    // Copies the reading while the operation is reporting, so that it can be used after the
    // compare has ended.
    QObject::connect(compare, &ChannelSync::compared, [&read, compare] { read = compare->radioChannels(); });
    ASSERT_EQ(f.sync(std::move(comparing)).kind, Outcome::Kind::Done);
    // Clears the log and the progress of the compare, so the lists below show only the sending.
    f.port->clearWritten();
    f.progress.clear();
    // Edited since the compare: channel 17 as the radio holds it, channel 40 otherwise.
    f.database.channels[17].frequency = FieldValue::text(QStringLiteral("04625500"));
    // Channel 17 drops out because it now matches the reading, and channel 40 comes in. The
    // differences are thus worked out afresh from the current list, not taken from the compare's
    // report.
    f.database.channels[40].frequency = FieldValue::text(QStringLiteral("04625625"));

    const Outcome outcome = f.sync(sendComparedChanges(f.session, f.database, read));
    // Without the 1000 reads the total is just 3 writes and 3 checks.
    EXPECT_EQ(outcome,
              (Outcome{Outcome::Kind::Done, "Sent 3 channels to the radio; it holds all 3 as sent.", 6, 6}));
    // QUF is sent again, but the first MA command comes only after the writes.
    EXPECT_EQ(f.commands(), (QList<QByteArray>{"QUF", "PM040 04625625", "PM300 01000300", "PM999 01000999",
                                               "MA040", "MA300", "MA999", "QUN", "KEY00"}));
    EXPECT_EQ(f.progress, (QList<QString>{"Writing channel 40 (1 of 3)", "Writing channel 300 (2 of 3)",
                                          "Writing channel 999 (3 of 3)", "Checking channel 40 (1 of 3)",
                                          "Checking channel 300 (2 of 3)", "Checking channel 999 (3 of 3)"}));
    ASSERT_TRUE(f.report);
    EXPECT_EQ(f.report->sent, (QList<int>{40, 300, 999}));
    EXPECT_TRUE(f.report->differences.isEmpty());
}

} // namespace
