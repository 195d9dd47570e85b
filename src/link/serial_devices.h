#pragma once

#include <QList>
#include <QString>

namespace scanwright {

// A serial device the system has, as the SetUp page lists it.
struct SerialDevice {
    QString path;         // "/dev/ttyUSB0"
    QString description;  // "FT232R USB UART", or empty
    QString manufacturer; // "FTDI", or empty
    QString stableName;   // "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", or empty

    // The name to keep for the device: its stable name, which stays the same when adapters are
    // plugged in another order, else its path.
    QString keptName() const { return stableName.isEmpty() ? path : stableName; }
    // "/dev/ttyUSB0: FT232R USB UART (FTDI)".
    QString label() const;
    bool operator==(const SerialDevice&) const = default;
};

// Where the program learns which serial devices there are; tests give a fixed list.
class SerialDeviceList {
public:
    virtual ~SerialDeviceList() = default;
    virtual QList<SerialDevice> devices() const = 0;
};

// The devices the system has now: /dev/ttyUSB*, /dev/ttyACM* and /dev/ttyS* that exist (COM ports on
// Windows), sorted by path, with the stable names the folder /dev/serial/by-id gives them.
class SystemSerialDevices : public SerialDeviceList {
public:
    QList<SerialDevice> devices() const override;
};

// Whether a device of that path is one the list shows: a USB adapter, a modem-class USB device or a
// built-in port.
bool isListedSerialDevice(const QString& path);

// The name in `byIdFolder` that leads to the device at `path`, or "" when none does.
QString stableNameOf(const QString& path, const QString& byIdFolder = QStringLiteral("/dev/serial/by-id"));

} // namespace scanwright
