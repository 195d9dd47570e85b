/*
 * Frames commands for the radio, hands received bytes on unparsed and turns a failed open into
 * words for the user. The port number becomes a device path at the moment it is set, so chosen
 * devices must be in place before it, and both before opening. A closed line sends nothing and
 * reads as empty.
 */
#include "link/scanner_link.h"

#include "link/port_access.h"
#include "link/port_names.h"
#include "link/wire_log.h"

namespace scanwright {

ScannerLink::ScannerLink(std::unique_ptr<SerialPort> port, QObject* parent)
    : QObject(parent)
    , serial(std::move(port)) {
    sinceCreated.start();
    connect(serial.get(), &SerialPort::readyRead, this, &ScannerLink::readyRead);
    connect(serial.get(), &SerialPort::failed, this, &ScannerLink::portFailed);
}

ScannerLink::~ScannerLink() = default;

bool ScannerLink::open(const LineSettings& settings) {
    setPortNumber(settings.port);
    setBaudRate(settings.baud);
    return open();
}

void ScannerLink::setPortNumber(int portNumber) {
    number = portNumber;
    // A number without a chosen device passes an empty string here. The path is fixed by this
    // call; opening later does not look it up again.
    serial->setPortName(devicePathForPort(portNumber, chosenDevices.value(portNumber)));
}

void ScannerLink::setChosenDevices(const QMap<int, QString>& devices) {
    chosenDevices = devices;
}

int ScannerLink::portNumber() const {
    return number;
}

QString ScannerLink::devicePath() const {
    return serial->portName();
}

void ScannerLink::setBaudRate(int baud) {
    // The two speeds can differ: after 9600 and then 4800, settings() reports 4800 while
    // baudRate() still reports 9600.
    chosenBaud = baud;
    if (isRadioSpeed(baud))
        serial->setBaudRate(baud);
}

LineSettings ScannerLink::settings() const {
    return {.port = number, .baud = chosenBaud};
}

int ScannerLink::baudRate() const {
    return serial->baudRate();
}

bool ScannerLink::open() {
    if (serial->isOpen()) {
        serial->close();
    }
    const QString device = serial->portName();
    // Cleared before the first check, so a failure without a remedy does not show the hint of an
    // earlier one.
    hint.clear();
    if (number < 1 || device.isEmpty()) {
        error =
            QStringLiteral("Could not open serial port %1: there is no port with that number.").arg(number);
        return false;
    }
    if (!serial->open()) {
        QString reason = serial->errorString();
        if (reason.isEmpty()) {
            reason = QStringLiteral("the system gave no reason");
        }
        // Device and reason go in through one call, which fills both places in a single pass, so a
        // "%3" inside the device name stays as text.
        error = QStringLiteral("Could not open serial port %1 (%2): %3").arg(number).arg(device, reason);
        hint = openFailureHint(openFailureOf(device), ownerGroupOf(device));
        return false;
    }
    error.clear();
    return true;
}

void ScannerLink::close() {
    serial->close();
}

bool ScannerLink::isOpen() const {
    return serial->isOpen();
}

QString ScannerLink::errorText() const {
    return error;
}

QString ScannerLink::openHint() const {
    return hint;
}

void ScannerLink::sendCommand(const QByteArray& text) {
    // The radio ends a command at a carriage return. A line break inside the text (a typed value, a field
    // from a file) would cut the command short and send the rest as a second command, so it is dropped.
    QByteArray line = text;
    line.removeIf([](char c) { return c == '\r' || c == '\n'; });
    // Added after the filter, so it is the only carriage return in the line: "MA\r012\n" leaves as
    // "MA012\r". An empty text still sends a lone carriage return.
    line += '\r';
    if (!serial->isOpen()) {
        trace("not sent (link closed)", line);
        return;
    }
    trace("sent", line);
    serial->write(line);
}

QByteArray ScannerLink::readReply() {
    if (!serial->isOpen()) {
        return {};
    }
    const QByteArray bytes = serial->readAll();
    if (!bytes.isEmpty()) {
        trace("received", bytes);
    }
    return bytes;
}

void ScannerLink::clearInput() {
    if (!serial->isOpen()) {
        return;
    }
    // Read before clearing so that the log can show what was thrown away; the clear then drops
    // whatever came in after the read.
    const QByteArray dropped = serial->readAll();
    serial->clearInput();
    if (!dropped.isEmpty()) {
        trace("received and discarded", dropped);
    }
}

qint64 ScannerLink::waitingCount() {
    return serial->isOpen() ? serial->bytesWaiting() : 0;
}

// The port has closed itself; the caller is told once, with the port's words for why.
void ScannerLink::portFailed(const QString& reason) {
    trace("line failed", reason.toLatin1());
    emit lineFailed(reason);
}

void ScannerLink::trace(const char* direction, const QByteArray& bytes) const {
    // With the category off, the macro skips the whole expression, so no text is built. noquote
    // keeps the backslashes of wireText from being escaped again. The bytes are filled in last,
    // because a "%1" among them would otherwise be taken as a place for a later argument.
    qCDebug(wireLog).noquote() << QStringLiteral("%1 ms %2 %3 bytes: %4")
                                      .arg(sinceCreated.elapsed())
                                      .arg(QLatin1String(direction))
                                      .arg(bytes.size())
                                      .arg(wireText(bytes));
}

} // namespace scanwright
