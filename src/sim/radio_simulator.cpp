/*
 * Owns a PtyRadio that lives on a separate thread and turns each call into a closure run there
 * while the caller waits. That wait lets closures capture local variables and members by
 * reference, and keeps the radio's state in the hands of one thread. The device path and error
 * text are copied into members during start, so reading them later needs no trip to the radio's
 * thread. The thread's event loop has to be running for any of these calls to return, which is why
 * the constructor starts it and the destructor stops it last.
 */
#include "sim/radio_simulator.h"

#include "sim/radio_data.h"

namespace scanwright {

RadioSimulator::RadioSimulator(SimOptions options)
    : options(std::move(options))
    , pty(new PtyRadio(this->options)) {
    thread.setObjectName(QStringLiteral("simulated radio"));
    pty->moveToThread(&thread);
    // Deletes the radio once its event loop has ended, so the destructor has no delete of its own.
    QObject::connect(&thread, &QThread::finished, pty, &QObject::deleteLater);
    thread.start();
}

RadioSimulator::~RadioSimulator() {
    // The order matters: close needs the event loop that quit ends, and wait must return before
    // the QThread member is destroyed, since destroying a running QThread is fatal.
    onRadioThread([](PtyRadio& radio) { radio.close(); });
    thread.quit();
    thread.wait();
}

bool RadioSimulator::start() {
    error.clear();
    if (!options.dataDirectory.isEmpty()) {
        // The loader writes the error member from the radio's thread; the caller is blocked
        // meanwhile, so the two never touch it at once.
        const bool loaded = withRadio(
            [&](SimulatedRadio& radio) { return loadRadioData(options.dataDirectory, radio, &error); });
        if (!loaded) {
            return false;
        }
    }
    const bool opened = onRadioThread([&](PtyRadio& radio) {
        const bool ok = radio.open();
        // Path and error are taken over whether or not open succeeded, so errorText() has the
        // reason after a failure.
        path = radio.devicePath();
        error = radio.errorText();
        return ok;
    });
    return opened;
}

void RadioSimulator::setFault(Fault fault, int commands) {
    onRadioThread([=](PtyRadio& radio) { radio.setFault(fault, commands); });
}

void RadioSimulator::reportNow() {
    onRadioThread([](PtyRadio& radio) { radio.reportNow(); });
}

RadioMode RadioSimulator::mode() const {
    return withRadio([](SimulatedRadio& radio) { return radio.mode(); });
}

int RadioSimulator::currentChannel() const {
    return withRadio([](SimulatedRadio& radio) { return radio.currentChannel(); });
}

std::array<bool, BankCount + 1> RadioSimulator::banksOn() const {
    // Collects all twenty banks in one visit to the radio's thread, so no command can change a
    // bank halfway through the copy.
    return withRadio([](SimulatedRadio& radio) {
        std::array<bool, BankCount + 1> on{};
        for (int bank = 1; bank <= BankCount; ++bank) {
            on[static_cast<std::size_t>(bank)] = radio.bankOn(bank);
        }
        return on;
    });
}

PtyRadio::LineTotals RadioSimulator::lineTotals() const {
    return onRadioThread([](PtyRadio& radio) { return radio.lineTotals(); });
}

QList<QByteArray> RadioSimulator::receivedCommands() const {
    return onRadioThread([](PtyRadio& radio) { return radio.receivedCommands(); });
}

void RadioSimulator::clearReceivedCommands() {
    onRadioThread([](PtyRadio& radio) { radio.clearReceivedCommands(); });
}

} // namespace scanwright
