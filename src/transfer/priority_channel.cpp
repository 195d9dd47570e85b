/*
 * Checks a typed bank and channel and, when both are good, builds an operation that sends one
 * command making that channel the bank's priority channel. setPriorityChannel does all checking
 * and formatting, so PriorityChannel only holds the finished command and closing text. It ends
 * inside run without waiting for an answer.
 */
#include "transfer/priority_channel.h"

#include "db/channel_number.h"
#include "db/tables.h"
#include "link/commands.h"
#include "link/wire_forms.h"

namespace scanwright {

namespace {

class PriorityChannel : public TransferOperation {
public:
    PriorityChannel(RadioSession& session, QByteArray command, QString summary)
        : TransferOperation(session, false)
        , command(std::move(command))
        , summary(std::move(summary)) {}

protected:
    void run() override {
        send(command);
        finish({Outcome::Kind::Done, summary});
    }

private:
    QByteArray command;
    QString summary;
};

// The bank as the field must spell it: "1" to "20", nothing else.
int bankNumber(const QString& text) {
    // Comparing with the spelled-out number, rather than converting the text, is what keeps out
    // "01", "+1" and " 1". The result 0 means no bank.
    for (int bank = 1; bank <= BankCount; ++bank)
        if (text == QString::number(bank))
            return bank;
    return 0;
}

} // namespace

TransferRequest setPriorityChannel(RadioSession& session, const QString& channel, const QString& bank) {
    const int bankNo = bankNumber(bank);
    // The bank is checked first, so when both fields are wrong the user is told about the bank.
    if (bankNo == 0)
        return {nullptr, QStringLiteral("Type a bank number from 1 to 20 into \"On Bank No.:\".")};
    const std::optional<int> number = typedChannel(channel).channel;
    if (!number)
        return {nullptr,
                QStringLiteral("Type a channel number from 1 to 1000 into \"Set Priority on Channel:\".")};
    const QString digits = channelOnWire(*number);
    return {std::make_unique<PriorityChannel>(
                session, priorityChannelCommand(bankLetter(bankNo), digits),
                QStringLiteral("Sent channel %1 to the radio as the priority channel of bank %2.")
                    .arg(*number)
                    .arg(bankNo)),
            QString()};
}

} // namespace scanwright
