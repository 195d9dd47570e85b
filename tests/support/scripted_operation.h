#pragma once

#include "radio/operation.h"

#include <functional>
#include <utility>

namespace scanwright {

// An operation whose steps the test writes, with the protected tools of an operation opened up.
class ScriptedOperation : public Operation {
public:
    using Steps = std::function<void(ScriptedOperation&)>;
    explicit ScriptedOperation(Steps steps, bool isLong = false)
        : Operation(isLong)
        , steps(std::move(steps)) {}

    using Operation::exchange;
    using Operation::finish;
    using Operation::pause;
    using Operation::send;
    QByteArray reply = "<none>";

    // One exchange, its reply kept, and the operation done.
    static Steps exchanging(const Exchange& exchange) {
        return [exchange](ScriptedOperation& op) {
            op.exchange(exchange, [&op](const QByteArray& reply) {
                op.reply = reply;
                op.finish();
            });
        };
    }

protected:
    void run() override { steps(*this); }

private:
    Steps steps;
};

} // namespace scanwright
