#pragma once

#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "sim/simulated_radio.h"
#include "support/fake_serial_port.h"
#include "support/polls_on.h"
#include "support/printers.h"
#include "support/run_to_end.h"
#include "transfer/transfer_operation.h"

#include <QList>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace scanwright {

// Channel n as the radio names it on the wire ("007", "000" for channel 1000), and the frequency the
// transfer tests give it: its own eight digits, "01000007" for channel 7.
inline QByteArray digits(int channel) {
    return QByteArray::number(channel % 1000).rightJustified(3, '0');
}
inline QByteArray frequencyOf(int channel) {
    return QByteArray::number(1000000 + channel).rightJustified(8, '0');
}

// A scanner on a fake line with the pauses and limits shrunk. By default the simulated radio
// answers, its answers arriving once the event loop has run, as from a real line.
struct TransferFixture {
    Database database{QStringLiteral("/nonexistent")};
    FakeSerialPort* port = new FakeSerialPort;
    RadioSession session{
        std::unique_ptr<SerialPort>(port),
        LinkTimings{.bankSettleMs = 1, .uploadSettleMs = 1, .replyLimitMs = 40, .answerQuietMs = 5}};
    Scanner scanner{session, database};
    SimulatedRadio radio;
    QList<QString> progress;

    TransferFixture() {
        qputenv("SCANWRIGHT_PORT1", "/dev/fake1");
        port->setResponder([this](const QByteArray& command) { return radio.handleCommand(command); });
        session.open({.port = 1, .baud = 9600});
        database.layoutChannelGrid();
        database.layoutTrunkIdGrid();
    }

    // Runs the transfer to its end; `during` is called with the operation after each progress step.
    Outcome run(TransferRequest request,
                const std::function<void(TransferOperation&, int done)>& during = nullptr) {
        EXPECT_TRUE(request.operation) << request.refusal.toStdString();
        if (!request.operation)
            return {Outcome::Kind::Cancelled, QStringLiteral("refused")};
        TransferOperation* op = request.operation.get();
        QObject::connect(op, &Operation::progress, [this, op, during](int done, int, const QString& text) {
            progress << text;
            if (during)
                during(*op, done);
        });
        return runToEnd(session, std::move(request.operation));
    }

    // The commands written, without their carriage returns.
    QList<QByteArray> commands() const {
        QList<QByteArray> list = port->written().split('\r');
        EXPECT_TRUE(list.last().isEmpty()) << "the last command has no carriage return";
        list.removeLast();
        return list;
    }

    PollsOn polls() { return pollsOn(scanner.polls()); }

    void setPolls(const PollsOn& on) { scanwright::setPolls(scanner.polls(), on); }
};

} // namespace scanwright
