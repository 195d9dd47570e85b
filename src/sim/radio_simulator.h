#pragma once

#include "sim/pty_radio.h"
#include "sim/sim_options.h"
#include "sim/simulated_radio.h"

#include <QByteArray>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QThread>

#include <array>
#include <type_traits>

namespace scanwright {

// The simulated radio on a pseudo-terminal, in a thread of its own: it answers even while the
// caller's thread does not process events (the program's start-up reads the answer to "SB" without
// doing so). Every method may be called from any thread but the radio's own; the inspection
// methods wait until the radio's thread has answered.
//
//     RadioSimulator simulator({.baud = 9600});
//     if (!simulator.start()) { show simulator.errorText(); }
//     open simulator.devicePath() as a serial port, talk to it ...
//     simulator.currentChannel();   // what the commands did
class RadioSimulator {
public:
    explicit RadioSimulator(SimOptions options = {});
    ~RadioSimulator();
    RadioSimulator(const RadioSimulator&) = delete;
    RadioSimulator& operator=(const RadioSimulator&) = delete;

    // Loads the data directory, if any, and opens the pseudo-terminal. False with errorText() when
    // either fails.
    bool start();
    QString devicePath() const { return path; }
    QString errorText() const { return error; }

    // The fault applies to the next `commands` commands, or until changed when negative.
    // DropLine closes the line for good: at once when `commands` is negative, else when the next
    // command comes.
    void setFault(Fault fault, int commands = -1);
    // The radio's next report goes out now, whatever the report interval.
    void reportNow();

    RadioMode mode() const;
    int currentChannel() const;
    std::array<bool, BankCount + 1> banksOn() const; // index 1..20
    QList<QByteArray> receivedCommands() const;      // every command, without its carriage return
    PtyRadio::LineTotals lineTotals() const;
    void clearReceivedCommands();

    // Runs `function` on the radio's thread with the radio and returns its result, for anything the
    // methods above do not cover: radio.withRadio([](SimulatedRadio& r) { return r.channel(7); }).
    template <typename Function> auto withRadio(Function function) const {
        return onRadioThread([&](PtyRadio& pty) { return function(pty.radio()); });
    }

private:
    template <typename Function> auto onRadioThread(Function function) const {
        using Result = std::invoke_result_t<Function, PtyRadio&>;
        if constexpr (std::is_void_v<Result>) {
            run([&] { function(*pty); });
        } else {
            Result result{};
            run([&] { result = function(*pty); });
            return result;
        }
    }
    template <typename Call> void run(Call call) const {
        if (QThread::currentThread() == &thread) {
            call();
        } else {
            QMetaObject::invokeMethod(pty, call, Qt::BlockingQueuedConnection);
        }
    }

    SimOptions options;
    mutable QThread thread;
    PtyRadio* pty;
    QString path;
    QString error;
};

} // namespace scanwright
