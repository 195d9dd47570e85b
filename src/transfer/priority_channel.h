#pragma once

#include "transfer/transfer_operation.h"

#include <QString>

namespace scanwright {

// Apply on the SetUp page: "PC " + the bank's letter + the channel's three digits, as the two fields
// were typed. The bank must be exactly "1" to "20" ("01" and " 1" are not); the channel a whole number
// from 1 to 1000, which goes out in the radio's form ("7" -> "007", "1000" -> "000"); "0", "00" and "000"
// are the radio's name of channel 1000 with or without its padding. Anything else is refused with the
// reason and nothing is sent. The fields are not rewritten, no poll is touched and no answer is read.
// A short operation: it ends once the command is out.
//
//   channel "1",    bank "1"  -> PC A001        channel "250",  bank "20" -> PC T250
//   channel "7",    bank "12" -> PC L007        channel "1000", bank "3"  -> PC C000
//                                               channel "0",    bank "3"  -> PC C000
TransferRequest setPriorityChannel(RadioSession& session, const QString& channel, const QString& bank);

} // namespace scanwright
