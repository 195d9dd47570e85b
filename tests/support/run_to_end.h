#pragma once

#include "radio/operation.h"
#include "radio/radio_session.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>

namespace scanwright {

inline void PrintTo(const Outcome& outcome, std::ostream* out) {
    static const char* const kinds[] = {"Done", "Cancelled", "TimedOut", "LineLost"};
    *out << kinds[static_cast<int>(outcome.kind)] << " \"" << outcome.text.toStdString() << "\" after "
         << outcome.done << " of " << outcome.total;
}

// Long enough for anything a test asks of the radio under the sanitizers on a busy machine; the runs
// end as soon as what they wait for has happened.
constexpr int RunLimitMs = 60000;

// Runs the events until every operation asked of the session has ended; false when some are still
// running at the limit.
inline bool finishOperations(const RadioSession& session, int limitMs = RunLimitMs) {
    return QTest::qWaitFor([&session] { return !session.isBusy(); }, limitMs);
}

// Hands the operation to the session and runs the events until it has ended: how it ended. Connect to
// its signals first. An event loop of its own, for qWaitFor would sleep between its looks, a thousand
// times over for a download.
inline Outcome runToEnd(RadioSession& session, std::unique_ptr<Operation> operation) {
    std::optional<Outcome> outcome;
    QEventLoop loop;
    QObject::connect(operation.get(), &Operation::finished, &loop,
                     [&outcome](const Outcome& o) { outcome = o; });
    // Queued: an operation that ends inside submit() would otherwise quit a loop not yet running.
    QObject::connect(operation.get(), &Operation::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(RunLimitMs, &loop, &QEventLoop::quit);
    session.submit(std::move(operation));
    if (!outcome)
        loop.exec();
    EXPECT_TRUE(outcome.has_value()) << "the operation did not end";
    return outcome.value_or(Outcome{Outcome::Kind::Cancelled, QStringLiteral("never ended")});
}

} // namespace scanwright
