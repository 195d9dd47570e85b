#pragma once

#include <QString>

namespace scanwright {

// The device behind serial port number n (1, 2, ...), the one place where numbers become devices:
//   - the environment variable SCANWRIGHT_PORT<n> when it is set and not empty (a USB adapter with another
//     name, or the simulated radio's pseudo-terminal);
//   - the device the user chose for that number on the SetUp page (`chosen`), when there is one;
//   - on Windows, "COM<n>";
//   - otherwise "/dev/ttyUSB<n-1>" when that device exists (the usual USB serial adapter), else
//     "/dev/ttyS<n-1>".
// A number below 1 names no port: the result is empty.
QString devicePathForPort(int portNumber, const QString& chosen = {});

// The name of the environment variable that overrides port n, "SCANWRIGHT_PORT1".
QString portVariableName(int portNumber);

} // namespace scanwright
