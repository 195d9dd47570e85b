/*
 * Turns the channel list into a plan of ready-made radio commands, then sends that plan one
 * channel at a time. planChannelUpload() passes the slots through planSlotUpload() and counts or
 * lists what it cannot send as it should; uploadChannels() refuses a plan without channels and
 * hands any other to ChannelUpload. The plan holds its own commands, so a table edited during the
 * upload does not change what goes out. The closing message is built from the same plan.
 */
#include "transfer/channel_upload.h"

#include "db/channel_number.h"
#include "db/data_store.h"
#include "link/commands.h"
#include "link/radio_frequency.h"
#include "link/scanner_link.h"
#include "link/wire_forms.h"
#include "radio/radio_session.h"

#include <QStringList>

namespace scanwright {

namespace {

// Exactly one character from 1 to 6: "", "12" and "2 " all fail.
bool isTrunkType(const QString& type) {
    return type.size() == 1 && type.at(0) >= u'1' && type.at(0) <= u'6';
}

// The trunk setup of a channel's bank, or nothing when the bank or its type names none.
QList<QByteArray> trunkSetup(const ChannelRecord& slot, const BankTable& banks) {
    const std::optional<int> bank = bankOf(slot.bank);
    // An empty list, here or for the type below, makes planSlotUpload() fall back to the plain
    // programming command.
    if (!bank)
        return {};
    const QString type = banks[*bank].type.toText();
    if (!isTrunkType(type))
        return {};
    return {trunkTypeCommand(bankLetter(*bank), type), trunkProgramKeyCommand(), bankEntryCommand(*bank),
            keyCommand(Key::Enter)};
}

// "5, 9 and 12"; past a screenful of numbers, the first ones and how many more.
QString slotList(const QList<int>& slotNumbers) {
    constexpr qsizetype Named = 20;
    QStringList numbers;
    for (const int slot : slotNumbers.mid(0, Named))
        numbers << QString::number(slot);
    // 23 slots give the first 20 numbers and " and 3 more"; exactly 20 are still written out in
    // full.
    if (slotNumbers.size() > Named)
        return numbers.join(QStringLiteral(", ")) +
               QStringLiteral(" and %1 more").arg(slotNumbers.size() - Named);
    // Needs at least one number, which the caller ensures by returning early on an empty list.
    const QString last = numbers.takeLast();
    return numbers.isEmpty() ? last : numbers.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

QString unreadableFrequencies(const UploadPlan& plan) {
    if (plan.unreadableFrequencySlots.isEmpty())
        return {};
    return QStringLiteral(" Slots left out, their frequency not one the radio takes (fix it in the channel "
                          "editor): %1.")
        .arg(slotList(plan.unreadableFrequencySlots));
}

// Steps through the plan by index, each step starting the next after a pause. The plan must hold
// at least one channel to be worth running; uploadChannels() sees to that.
class ChannelUpload : public TransferOperation {
public:
    ChannelUpload(RadioSession& session, UploadPlan plan)
        : TransferOperation(session, true)
        , plan(std::move(plan)) {}

protected:
    void run() override {
        clearInput();
        writeChannel(0);
    }
    // Auto mode that ran before the upload runs after it; its ticks rest meanwhile.
    bool keepsAutoMode() const override { return true; }
    // The upload pauses after each channel it wrote: Cancel lets that pause end.
    QString inHand() const override { return QStringLiteral("channel %1").arg(qMax(written, 1)); }
    std::optional<TransferStop> stopPoint() const override {
        return TransferStop{TransferKind::UploadChannels};
    }

private:
    // `index` is both the channel to write next and the number already written. A plan of 3
    // channels sends at 0, 1 and 2 and finishes at 3, after the last channel's pause. Because the
    // end is tested before the stop, a cancel during that last pause still reports the upload as
    // done.
    void writeChannel(qsizetype index) {
        if (index == plan.channels.size()) {
            finish(
                {Outcome::Kind::Done,
                 summary(plan.channels.size() == 1
                             ? QStringLiteral("Sent 1 channel to the radio.")
                             : QStringLiteral("Sent %1 channels to the radio.").arg(plan.channels.size()))});
            return;
        }
        // A cancel is honoured only between channels, so it never splits a trunk setup from the
        // channel it belongs to.
        if (stopAsked()) {
            finish({Outcome::Kind::Cancelled,
                    summary(QStringLiteral("Upload stopped after %1 of %2 channels; the radio keeps what "
                                           "was written.")
                                .arg(index)
                                .arg(plan.channels.size()))});
            return;
        }
        for (const QByteArray& command : plan.channels[index].commands) {
            send(command);
            if (hasFinished())
                return; // the line went
        }
        const int done = static_cast<int>(index + 1);
        const int total = static_cast<int>(plan.channels.size());
        // Set before the signal goes out, so that inHand() already agrees with the progress text
        // for whoever receives it.
        written = done;
        emit progress(done, total, QStringLiteral("Writing channel %1 of %2").arg(done).arg(total));
        if (hasFinished())
            return; // the line went while the progress was shown
        pause(radioSession().timings().uploadSettleMs, [this, index] { writeChannel(index + 1); });
    }

    // Both endings use this. The notes describe the whole plan, so after a cancel they also count
    // slots beyond the point reached.
    QString summary(const QString& head) {
        QString text = head;
        if (plan.skippedSlots > 0)
            text += QStringLiteral(" Slots left out, holding no channel number from 1 to 999: %1.")
                        .arg(plan.skippedSlots);
        if (plan.trunkedWithoutSetup > 0)
            text +=
                QStringLiteral(" Trunked channels sent without their bank's trunk setup, their bank not 1 "
                               "to 20 or its trunk type not 1 to 6 (%1): %2.")
                    .arg(named(radioSession().audience(), QStringLiteral("SetUp page, Bank Data"),
                               QStringLiteral("Bank.dat")))
                    .arg(plan.trunkedWithoutSetup);
        text += unreadableFrequencies(plan);
        if (plan.leavesChannel1000)
            text += QStringLiteral(" Channel 1000 is not written by an upload: the radio keeps its own.");
        return text;
    }

    UploadPlan plan;
    int written = 0; // the channels of the plan written so far, counted as its progress counts them
};

} // namespace

std::optional<int> uploadedChannel(const ChannelRecord& record) {
    const std::optional<int> channel = radioChannelOf(record.channel);
    if (!channel || *channel < 1 || *channel > LastUploadedChannel)
        return std::nullopt;
    return channel;
}

std::optional<UploadChannel> planSlotUpload(const ChannelRecord& record, const BankTable& banks) {
    const std::optional<int> channel = uploadedChannel(record);
    // Two different failures give the same empty result; planChannelUpload() asks
    // uploadedChannel() again to tell them apart.
    if (!channel || !storedFrequencyProblem(record.frequency.toText()).isEmpty())
        return std::nullopt;
    const QByteArray program = programChannelCommand(channelOnWire(*channel), record.frequency.toText());
    // The match is exact: "tn" or an empty flag is sent as conventional.
    if (record.trunk.toText() != QLatin1String("TN"))
        return UploadChannel{*channel, {program}};
    QList<QByteArray> commands = trunkSetup(record, banks);
    if (commands.isEmpty())
        return UploadChannel{*channel, {program}};
    // The setup has to stay in front and the trunk key last: four setup commands, the programming
    // command and the key make six.
    commands << program << keyCommand(Key::Trunk);
    return UploadChannel{*channel, commands};
}

bool carriesTrunkSetup(const UploadChannel& upload) {
    // Relies on the count alone: a conventional channel is one command, a trunked one six. A
    // second command added to the conventional form would make it pass for trunked.
    return upload.commands.size() > 1;
}

UploadPlan planChannelUpload(const ChannelTable& channels, const BankTable& banks) {
    UploadPlan plan;
    // Rising slot order decides between duplicates. If slots 5 and 40 both name channel 12, both
    // are sent and slot 40's write, coming later, is the one that stays.
    for (int slot = 1; slot <= LastUploadedChannel; ++slot) {
        const ChannelRecord& record = channels[slot];
        std::optional<UploadChannel> upload = planSlotUpload(record, banks);
        if (!upload) {
            // The channel number is good here, so the frequency must have been the reason.
            if (uploadedChannel(record))
                plan.unreadableFrequencySlots.append(slot);
            else
                ++plan.skippedSlots;
            continue;
        }
        // A single command for a slot marked "TN" shows that its bank gave no setup. This has to
        // be tested before the upload is moved into the plan below.
        if (record.trunk.toText() == QLatin1String("TN") && !carriesTrunkSetup(*upload))
            ++plan.trunkedWithoutSetup;
        plan.channels.append(std::move(*upload));
    }
    // Only the frequency of the last slot counts here; the channel number written in that slot is
    // not looked at.
    const QString lastFrequency = channels[ChannelTable::Slots].frequency.toText();
    plan.leavesChannel1000 = !lastFrequency.isEmpty() && lastFrequency != NoFrequency;
    return plan;
}

TransferRequest uploadChannels(RadioSession& session, const Database& database) {
    UploadPlan plan = planChannelUpload(database.channels, database.banks);
    // Comes before the general refusal, which would also match and hide the slots to be corrected.
    // If even one channel can be sent, the upload goes ahead and names the rest at its end.
    if (plan.channels.isEmpty() && !plan.unreadableFrequencySlots.isEmpty())
        return {nullptr, QStringLiteral("There is nothing to upload that the radio takes.") +
                             unreadableFrequencies(plan)};
    if (plan.channels.isEmpty())
        return {nullptr, QStringLiteral("There is nothing to upload: no slot of the channel list holds a "
                                        "channel number from 1 to 999.")};
    return {std::make_unique<ChannelUpload>(session, std::move(plan)), QString()};
}

} // namespace scanwright
