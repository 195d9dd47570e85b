/*
 * Compares the program's channels with the radio's, sends those an upload would change and reads
 * them back. One ChannelSync serves three modes: Compare ends after the comparison, UploadChanges
 * goes on to send, and SendCompared skips the reading and starts from a table handed in. Control
 * runs from readRadio through radioRead, write and check to checked, each step starting the next
 * from a callback. They share the radio table, the report and the stage, which the texts for a
 * stop or a silent radio depend on. Receivers of a signal may see the operation end, so
 * hasFinished is tested after signals before going on.
 */
#include "transfer/upload_changes.h"

#include "db/data_store.h"
#include "link/commands.h"
#include "radio/radio_session.h"

#include <algorithm>
#include <numeric>

namespace scanwright {

namespace {

QString channelCount(qsizetype count) {
    return count == 1 ? QStringLiteral("1 channel") : QStringLiteral("%1 channels").arg(count);
}

// "1 channel differs", "3 channels differ".
QString channelsDiffer(qsizetype count, const QString& where) {
    // The where text goes between noun and verb and brings its own leading space; an empty one
    // leaves "2 channels differ".
    return count == 1 ? QStringLiteral("1 channel%1 differs").arg(where)
                      : QStringLiteral("%1 channels%2 differ").arg(count).arg(where);
}

// Splits the differences into those an upload would send and the rest. Five differences with three
// to send give "3 channels of the radio differ" with the advice to send them, then "2 channels
// differ where an upload changes nothing."
QString compareSummary(const QList<ChannelDifference>& differences, Audience audience) {
    const int toSend = countToSend(differences);
    const qsizetype others = differences.size() - toSend;
    QString text = toSend == 0 ? QStringLiteral("The radio holds what an upload would write.")
                               : channelsDiffer(toSend, QStringLiteral(" of the radio")) +
                                     QStringLiteral(" from what an upload would write; %1 sends %2.")
                                         .arg(named(audience, QStringLiteral("Upload Changes"),
                                                    QStringLiteral("upload --changed")),
                                              toSend == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    if (others > 0)
        text +=
            u' ' + channelsDiffer(others, QString()) + QStringLiteral(" where an upload changes nothing.");
    return text;
}

} // namespace

// SendCompared reads nothing first, so its progress starts from 0 instead of 1000. total is
// initialised from readCount, which therefore has to be declared before it in the class.
ChannelSync::ChannelSync(RadioSession& session, Mode mode, const ChannelTable& program,
                         const BankTable& banks, const ChannelTable& radioHeld)
    : ChannelReading(session, true)
    , mode(mode)
    , program(program)
    , banks(banks)
    , radio(radioHeld)
    , readCount(mode == Mode::SendCompared ? 0 : Channels)
    , total(readCount) {}

void ChannelSync::run() {
    // Done in each mode, also in SendCompared: it reads no channels at the start, but check()
    // reads answers later.
    clearInput();
    send(reportsOffCommand());
    if (hasFinished())
        return;
    if (mode == Mode::SendCompared)
        radioRead();
    else
        readRadio();
}

QString ChannelSync::inHand() const {
    const QString reading = ChannelReading::inHand();
    // The base class's wording is used only in the first reading; while writing and checking, or
    // when it has none, the general phrase stands in.
    return stage == Stage::Reading && !reading.isEmpty() ? reading : QStringLiteral("the channel in hand");
}

std::optional<TransferStop> ChannelSync::stopPoint() const {
    // SendCompared counts as Upload Changes, as it writes in the same way.
    return TransferStop{.kind = mode == Mode::Compare ? TransferKind::CompareWithRadio
                                                      : TransferKind::UploadChanges,
                        .pastReading = stage != Stage::Reading};
}

void ChannelSync::showProgress(int done, const QString& text) {
    emit progress(done, total, text);
}

void ChannelSync::readRadio() {
    QList<int> channels(Channels);
    std::iota(channels.begin(), channels.end(), 1);
    readChannels(
        {.channels = channels,
         .store =
             [this](int channel, const QByteArray& reply) {
                 storeChannelReply(radio, channel, reply);
                 // The list runs from 1 without gaps, so the channel number doubles as the count
                 // of channels read.
                 showProgress(channel, QStringLiteral("Reading channel %1 of %2").arg(channel).arg(Channels));
             },
         .allRead = [this] { radioRead(); },
         .stopped =
             [this](int stored) {
                 finish({Outcome::Kind::Cancelled,
                         QStringLiteral("%1 stopped after reading %2 of %3 channels; nothing was sent.")
                             .arg(mode == Mode::Compare ? compareName() : uploadChangesName())
                             .arg(stored)
                             .arg(Channels)});
             },
         .unanswered = [this](int channel) { return timedOut(channel); }});
}

// Reached after a full reading, or directly from run() in SendCompared with the table handed in.
// It runs once per operation, as toSend is only ever added to.
void ChannelSync::radioRead() {
    report.differences = compareChannels(program, banks, radio, radioSession().audience());
    for (const ChannelDifference& difference : std::as_const(report.differences))
        if (difference.send)
            toSend.append(difference);
    // A comparison, or an upload with nothing to send, ends here. An upload with something to send
    // does not emit compared yet; checked() does that with the differences left after sending.
    if (mode == Mode::Compare || toSend.isEmpty()) {
        emit compared(report);
        if (hasFinished())
            return;
        const QString text = compareSummary(report.differences, radioSession().audience());
        finish({Outcome::Kind::Done,
                mode == Mode::Compare ? text : text + QStringLiteral(" Nothing was sent.")});
        return;
    }
    // Each channel to send counts twice, once written and once checked. Three channels after a
    // full reading make 1006 steps, and 6 in SendCompared.
    total = readCount + 2 * static_cast<int>(toSend.size());
    // Set before the first command goes out, so that a line lost from here on is reported as a
    // stop after reading, when channels may already have been sent.
    stage = Stage::Writing;
    write(0);
}

// Handles one channel per call and schedules the next. The end test comes before the test for a
// stop, so a stop asked for during the last channel still leads into check(), and no text claims
// that channels were left unsent.
void ChannelSync::write(qsizetype index) {
    if (index == toSend.size()) {
        check();
        return;
    }
    if (stopAsked()) {
        finish(
            {Outcome::Kind::Cancelled,
             QStringLiteral("%1 stopped after sending %2 of %3 channels; those sent were not read back. %4 "
                            "shows what the radio holds.")
                 .arg(uploadChangesName())
                 .arg(index)
                 .arg(toSend.size())
                 .arg(compareName())});
        return;
    }
    const ChannelDifference& difference = toSend.at(index);
    // A stop is not looked at between the commands of one channel, so a cancel does not leave it
    // half sent. Only a lost line breaks off here.
    for (const QByteArray& command : difference.upload.commands) {
        send(command);
        if (hasFinished())
            return; // the line went
    }
    // Added after the last command, so a channel cut short by a lost line is not counted as sent.
    report.sent.append(difference.channel);
    showProgress(readCount + static_cast<int>(index + 1), QStringLiteral("Writing channel %1 (%2 of %3)")
                                                              .arg(difference.channel)
                                                              .arg(index + 1)
                                                              .arg(toSend.size()));
    if (hasFinished())
        return; // the line went while the progress was shown
    // Follows the last channel too, so the radio gets its settling time before check() asks for
    // the first channel back.
    pause(radioSession().timings().uploadSettleMs, [this, index] { write(index + 1); });
}

// Reads back only the channels sent and overwrites their entries in the radio table, which
// checked() then compares afresh.
void ChannelSync::check() {
    stage = Stage::Checking;
    const qsizetype count = report.sent.size();
    readChannels(
        {.channels = report.sent,
         .store =
             [this, count](int channel, const QByteArray& reply) {
                 storeChannelReply(radio, channel, reply);
                 // The channels sent can have gaps, so the count comes from the place in the list.
                 // With 5, 70 and 300 sent after a full reading, channel 70 is the second, and
                 // progress stands at 1000 + 3 + 2 = 1005 of 1006.
                 const int done = static_cast<int>(report.sent.indexOf(channel) + 1);
                 showProgress(
                     readCount + static_cast<int>(count) + done,
                     QStringLiteral("Checking channel %1 (%2 of %3)").arg(channel).arg(done).arg(count));
             },
         .allRead = [this] { checked(); },
         .stopped =
             [this, count](int stored) {
                 finish(
                     {Outcome::Kind::Cancelled, QStringLiteral("%1 stopped after checking %2 of the %3 sent.")
                                                    .arg(uploadChangesName())
                                                    .arg(stored)
                                                    .arg(channelCount(count))});
             },
         .unanswered = [this](int channel) { return timedOut(channel); }});
}

void ChannelSync::checked() {
    // Replaces the differences found before sending, so receivers of compared get the state after
    // the upload.
    report.differences = compareChannels(program, banks, radio, radioSession().audience());
    QStringList notHeld;
    for (const ChannelDifference& difference : std::as_const(report.differences)) {
        // A channel counts as not held only if it was sent and an upload would still send it.
        // Differences that an upload leaves alone are no failure of this one.
        if (!difference.send || !report.sent.contains(difference.channel))
            continue;
        report.unconfirmed.append(difference.channel);
        notHeld << QStringLiteral("Channel %1: sent %2, the radio holds %3.")
                       .arg(difference.channel)
                       .arg(describeChannel(difference.program), describeChannel(difference.radio));
    }
    emit compared(report);
    if (hasFinished())
        return;
    const qsizetype sent = report.sent.size();
    // With three sent and one unconfirmed, the text says that the radio holds 2 of them.
    const qsizetype held = sent - report.unconfirmed.size();
    QString text = QStringLiteral("Sent %1 to the radio; ").arg(channelCount(sent));
    if (notHeld.isEmpty()) {
        text += sent == 1 ? QStringLiteral("it holds it as sent.")
                          : QStringLiteral("it holds all %1 as sent.").arg(sent);
    } else {
        text += QStringLiteral("it holds %1 of them as sent. %2 %3 sends %4 again.")
                    .arg(held)
                    .arg(notHeld.join(u' '), uploadChangesName(),
                         notHeld.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
    }
    // Ends as Done even if some channels were not held as sent; the text and report.unconfirmed
    // carry that result.
    finish({Outcome::Kind::Done, text});
}

QString ChannelSync::compareName() {
    return named(radioSession().audience(), QStringLiteral("Compare with Radio"), QStringLiteral("compare"));
}

QString ChannelSync::uploadChangesName() {
    return named(radioSession().audience(), QStringLiteral("Upload Changes"),
                 QStringLiteral("upload --changed"));
}

QString ChannelSync::timedOut(int channel) {
    const QString text = unansweredChannel(channel, radioSession().devicePath(), radioSession().audience());
    // Writing waits for no answers, so silence comes either in the first reading, when nothing has
    // been sent, or while checking, when every channel in report.sent has gone out.
    if (stage == Stage::Reading)
        return text + QStringLiteral(" Nothing was sent.");
    return text + QStringLiteral(" %1 sent and not all read back: %2 shows what the radio holds.")
                      .arg(channelCount(report.sent.size()), compareName());
}

TransferRequest compareWithRadio(RadioSession& session, const Database& database) {
    return {
        std::make_unique<ChannelSync>(session, ChannelSync::Mode::Compare, database.channels, database.banks),
        QString()};
}

TransferRequest uploadChanges(RadioSession& session, const Database& database) {
    return {std::make_unique<ChannelSync>(session, ChannelSync::Mode::UploadChanges, database.channels,
                                          database.banks),
            QString()};
}

// The differences are worked out anew from the database and the table handed in, so they are as
// current as that table.
TransferRequest sendComparedChanges(RadioSession& session, const Database& database,
                                    const ChannelTable& radio) {
    return {std::make_unique<ChannelSync>(session, ChannelSync::Mode::SendCompared, database.channels,
                                          database.banks, radio),
            QString()};
}

} // namespace scanwright

namespace scanwright {

void takeFromRadio(Database& database, const ChannelDifference& difference) {
    const ChannelRecord* held = std::as_const(database.channels).find(difference.slot);
    // A slot without a record is left alone; none is created for it.
    if (!held)
        return;
    // Works on a copy, so that only frequency and trunk change and the record goes back whole
    // through setChannel.
    ChannelRecord record = *held;
    record.frequency = FieldValue::text(difference.radio.frequency);
    record.trunk = FieldValue::text(difference.radio.trunked ? QStringLiteral("TN") : QStringLiteral("TF"));
    database.setChannel(difference.slot, record);
}

} // namespace scanwright
