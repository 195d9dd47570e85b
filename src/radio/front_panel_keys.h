#pragma once

namespace scanwright {

class Scanner;

// The twelve function keys of the faceplate and the "." and "E" keys of the keypad.
enum class FunctionKey {
    Hold,
    Speed,
    Search,
    Service,
    Manual,
    Trunk,
    Limit,
    Data,
    Skip,
    Delay,
    Shift,
    Scan,
    Point,
    Enter
};

// Each of these is an operation of the radio session: it runs at once when the line is free and after the
// operations ahead of it otherwise, and its effects on the program's side come with its commands.

// Presses the key on the radio, then sets what the key changes on the program's side: the mode panel, the
// polls, the display fields and auto mode. Reads nothing: the radio's answer is left to whichever poll is
// on. LIMIT has no action.
//
//   key     sends  then
//   SCAN    KEY00  status poll on, search and ID-search polls off; mode "SCANNING"
//   MANUAL  KEY01  mode "MANUAL"; auto mode stopped
//   HOLD    KEY07  mode "HOLD"; auto mode stopped
//   SEARCH  KEY09  (ID-search poll off and status poll on before sending) mode "SEARCH MODE"; auto mode
//                  stopped. The search poll is left as it was.
//   SVC     KEY10  auto mode stopped
//   TRUNK   KEY13  "Bank Name" heading, description line and channel field blank; bank-name line
//                  "Trunk Mode"; mode "TRUNK MODE"
//   SPEED KEY05, DATA KEY11, SKIP KEY06, DELAY KEY12, SHIFT KEY14, "." KEY03, "E" KEY04: the command only.
void pressFunctionKey(Scanner& scanner, FunctionKey key);

// "Unlock All Channels": sends "LOF", nothing else.
void unlockAllChannels(Scanner& scanner);

// A numeric key, digit 0..9 (other digits do nothing), pressed on the radio, after which the bank
// indicators are redrawn from the radio's answer to "SB":
//   status poll off; all 20 indicators blank; "KEY02 d"; input discarded (the key's own answer included);
//   "SB"; after the session's bank settle time one read lights the banks it names; status poll on (also
//   when the key is cancelled). A key clicked during the wait runs after this one has read its answer:
//   two presses never share a read, where the answer to the first "SB" would light banks "S" and "B" in
//   the second's read.
void pressBankKey(Scanner& scanner, int digit);

// "Turn On All Banks": sends "SB ABCDEFGHIJKLMNOPQRST", nothing else; the indicators show the change
// after the next numeric key.
void turnOnAllBanks(Scanner& scanner);

} // namespace scanwright
