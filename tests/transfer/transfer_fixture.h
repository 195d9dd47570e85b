#pragma once

#include "db/data_store.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "sim/simulated_radio.h"
#include "support/fake_serial_port.h"
#include "support/polls_on.h"
#include "support/printers.h"
#include "transfer/transfer_operation.h"

#include <QEventLoop>
#include <QList>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace scanwright {

inline void PrintTo(const Outcome& o, std::ostream* out) {
    static const char* kinds[] = {"Done", "Cancelled", "TimedOut", "LineLost"};
    *out << kinds[static_cast<int>(o.kind)] << " \"" << o.text.toStdString() << '"';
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
        session.open(1, QStringLiteral("9600,N,8,1"));
        database.layoutChannelGrid();
        database.layoutTrunkIdGrid();
    }

    // Runs the transfer to its end; `during` is called with the operation after each progress step.
    Outcome run(TransferRequest request,
                const std::function<void(TransferOperation&, int done)>& during = nullptr) {
        EXPECT_TRUE(request.operation) << request.refusal.toStdString();
        if (!request.operation)
            return {Outcome::Kind::Cancelled, QStringLiteral("refused")};
        std::optional<Outcome> outcome;
        TransferOperation* op = request.operation.get();
        QObject::connect(op, &Operation::finished, [&outcome](const Outcome& o) { outcome = o; });
        QObject::connect(op, &Operation::progress, [this, op, during](int done, int, const QString& text) {
            progress << text;
            if (during)
                during(*op, done);
        });
        // An event loop of the test's own: qWaitFor would sleep between its looks, 1000 times for a
        // download.
        QEventLoop loop;
        QObject::connect(op, &Operation::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        session.submit(std::move(request.operation));
        if (!outcome)
            loop.exec();
        EXPECT_TRUE(outcome.has_value()) << "the transfer did not end";
        return outcome.value_or(Outcome{Outcome::Kind::Cancelled, QStringLiteral("never ended")});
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
