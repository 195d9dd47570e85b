#pragma once

#include <QLoggingCategory>

namespace scanwright {

// Every byte sent to and received from the radio, with its direction and the time since the link was
// made. Off by default; QT_LOGGING_RULES="scanwright.wire.debug=true" turns it on.
Q_DECLARE_LOGGING_CATEGORY(wireLog)

// Bytes as readable text: printable ASCII as it is, a carriage return as \r, others as \xNN.
QString wireText(const QByteArray& bytes);

} // namespace scanwright
