#pragma once

#include <QByteArray>
#include <QString>

namespace scanwright {

// Text files from other programs come in several encodings, most without saying which. A file is
// read as:
//   - what its byte order mark names (UTF-8, UTF-16 little or big endian);
//   - UTF-16 without a mark when it holds zero bytes (text in any 8-bit encoding has none), little
//     or big endian by where the zero bytes of the ASCII characters fall;
//   - UTF-8 when it is valid UTF-8;
//   - Windows-1252 otherwise, the 8-bit encoding of spreadsheets and older radio software on Windows
//     ("Caf\xE9" is "Café").
QString decodeText(const QByteArray& bytes);

} // namespace scanwright
