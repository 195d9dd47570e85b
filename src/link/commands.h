#pragma once

#include <QByteArray>
#include <QString>

// Every command the program sends to the radio, as its text without the closing carriage return
// (ScannerLink::sendCommand adds that). Texts travel as Latin-1.
//
// Argument forms (see wire_forms.h): ccc a 3-digit channel, ffffffff an 8-digit frequency, L a bank letter
// "A".."T" (a trunk ID list letter "A".."E" in the "IC" commands), s an ID slot digit "1".."9" then "0".
// Arguments are placed as given; the builders check nothing, so a caller's odd text shows up on the wire
// exactly as the caller made it.

namespace scanwright {

// The radio's keys, by the code that "KEYnn" carries.
enum class Key {
    Scan = 0,
    Manual = 1,
    Numeric = 2,
    Point = 3,
    Enter = 4,
    Speed = 5,
    Skip = 6,
    Hold = 7,
    Down = 8,
    Search = 9,
    Service = 10,
    Data = 11,
    Delay = 12,
    Trunk = 13,
    Shift = 14,
};

QByteArray keyCommand(Key key);                      // "KEY05"
QByteArray numericKeyCommand(int digit);             // "KEY02 5"; "" for a digit outside 0..9
QByteArray bankEntryCommand(int bank);               // "KEY02 12": the bank typed in during trunk programming
QByteArray trunkProgramKeyCommand();                 // "KEY13H"
QByteArray queryBanksCommand();                      // "SB"
QByteArray allBanksOnCommand();                      // "SB ABCDEFGHIJKLMNOPQRST"
QByteArray unlockAllCommand();                       // "LOF"
QByteArray trunkIdReportsOnCommand();                // "IDN"
QByteArray reportsOnCommand();                       // "QUN"
QByteArray reportsOffCommand();                      // "QUF"
QByteArray currentChannelCommand();                  // "MA"
QByteArray selectChannelCommand(const QString& ccc); // "MA" + ccc
QByteArray programChannelCommand(const QString& ccc, const QString& frequency); // "PM" + ccc + " " + f
QByteArray trunkTypeCommand(const QString& letter, const QString& type);        // "TR " + L + " " + t
QByteArray priorityChannelCommand(const QString& letter, const QString& ccc);   // "PC " + L + ccc
QByteArray tuneCommand(const QString& frequency);                               // "RF" + f
QByteArray lowerLimitCommand(const QString& frequency);                         // "LL" + f
QByteArray upperLimitCommand(const QString& frequency);                         // "LU" + f
QByteArray askTrunkIdCommand(const QString& list, const QString& slot);         // "IC " + L + s
QByteArray writeTrunkIdCommand(const QString& list, const QString& slot,
                               const QString& id); // "IC " + L + s + " " + id
QByteArray searchAnswerCommand();                  // "WI"

// The slot digit of a position in a trunk ID list: 1..9 -> "1".."9", 10 -> "0"; "" for any other position.
QString idSlotDigit(int position);

} // namespace scanwright
