#include "radio/tuning.h"

#include "db/channel_number.h"
#include "db/tables.h"
#include "link/commands.h"
#include "link/radio_frequency.h"
#include "link/scanner_link.h"
#include "link/wire_forms.h"
#include "radio/scanner.h"

namespace scanwright {

namespace {

// The radio's form of a channel typed or taken from the channel list, or why there is none.
struct ChannelForm {
    QString channel;
    QString refusal;
};

ChannelForm accept(const QString& channel) {
    return {channel, QString()};
}

ChannelForm refuse(const QString& why) {
    return {QString(), why + QStringLiteral(": channels are numbered 1 to %1").arg(ChannelCount)};
}

ChannelForm channelForm(const QString& text) {
    const QString typed = text.trimmed();
    if (typed.isEmpty())
        return accept(QString()); // the bare "MA" asks the radio which channel it is on
    const TypedChannel read = typedChannel(typed);
    if (read.channel)
        return accept(channelOnWire(*read.channel));
    if (!read.isWhole)
        return refuse(QStringLiteral("\"%1\" is not a channel number").arg(typed));
    return refuse(QStringLiteral("There is no channel %1").arg(typed));
}

void pollForTuning(Scanner& scanner) {
    PollMode& polls = scanner.polls();
    PollMode::setOn(polls.status, true);
    PollMode::setOn(polls.search, false);
    PollMode::setOn(polls.idSearch, false);
}

} // namespace

TuningResult tuneFrequency(Scanner& scanner, const QString& typedFrequency) {
    const QString frequency = readFrequencyEntry(typedFrequency).radioForm;
    if (frequency.isEmpty())
        return {false, std::nullopt, QStringLiteral("Type a frequency from 25 to 1300 MHz, like 462.5625")};
    return tuneRadioFrequency(scanner, frequency);
}

TuningResult tuneRadioFrequency(Scanner& scanner, const QString& frequency) {
    // Anything but the radio's eight digits would put the text on the line as it is, a carriage return
    // and a second command included.
    if (!radioFormToHz(frequency))
        return {false, std::nullopt,
                QStringLiteral("\"%1\" is no frequency in the radio's form").arg(frequency)};
    scanner.runOnLine(
        [&scanner, frequency](ScannerLink& line) { sendRadioFrequency(scanner, line, frequency); });
    return {true, std::nullopt, QString()};
}

void sendRadioFrequency(Scanner& scanner, ScannerLink& line, const QString& frequency) {
    pollForTuning(scanner);
    line.sendCommand(keyCommand(Key::Manual));
    line.sendCommand(tuneCommand(frequency));
    scanner.updateDisplay([&frequency](DisplayState& shown) {
        shown.frequency = frequency;
        shown.description.clear();
        // A tuned frequency is no channel: the bank of the channel shown before is not its bank.
        shown.bankName.clear();
        shown.channel.clear();
        shown.mode = QStringLiteral("MANUAL");
    });
}

TuningResult gotoChannel(Scanner& scanner, const QString& typedChannel) {
    const ChannelForm form = channelForm(typedChannel);
    if (!form.refusal.isEmpty())
        return {false, std::nullopt, form.refusal};
    scanner.runOnLine([&scanner, channel = form.channel](ScannerLink& line) {
        pollForTuning(scanner);
        line.sendCommand(selectChannelCommand(channel));
        scanner.updateDisplay([](DisplayState& shown) { shown.mode = QStringLiteral("MANUAL"); });
    });
    return {true, form.channel, QString()};
}

TuningResult gotoGridChannel(Scanner& scanner, const ChannelTable& channels, int row) {
    const ChannelRecord* slot = channels.find(row);
    if (!slot)
        return {};
    return gotoChannel(scanner, slot->channel.toText());
}

} // namespace scanwright
