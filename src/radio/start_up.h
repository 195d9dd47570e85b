#pragma once

#include <functional>

namespace scanwright {

class Scanner;

// What the start of the program says to the radio.

// "IDN", "QUN" and "SB", back to back, without reading anything.
void sendOpeningCommands(Scanner& scanner);

// Waits for the answer to the opening "SB", up to the session's reply limit, lights the banks it
// names and sends the SCAN key ("KEY00"), which ends the opening. Everything that arrived since the opening
// commands counts as one read, the answers to "IDN" and "QUN" with it; when no answer comes in time, what did
// arrive is decoded (nothing lights for an empty line) and the start goes on without the banks. `then` runs
// once the read is over, and also when the line was lost meanwhile; not when the read was cancelled (the
// program is going away). It is told whether the bank answer came.
void readOpeningBanks(Scanner& scanner, std::function<void(bool answered)> then);

} // namespace scanwright
