#pragma once

#include "facts/radio_facts.h"

#include <QByteArray>
#include <QList>

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

namespace scanwright {

// The PRO-2052 as this program's simulator plays it: the radio's memory and modes, answering
// commands and producing the reports it sends by itself. No I/O and no clock: PtyRadio feeds it
// commands from the line and asks for a report whenever the radio has been left alone long enough.
//
// Every command is its text without the carriage return. Positions below count from 1. The layouts
// below are the exact form; PtyRadio can also word them as a real radio may (SimOptions::answers):
// with a closing carriage return on every answer, with channel replies longer than 34 characters,
// and handed over in pieces.
//
// Channel reply, the answer to "MA" and "MAccc": always 34 characters, the last a carriage return,
// so that a reader waiting for 34 characters holds exactly one reply.
//
//     C001  04625925 TF DFDF PF A SCAN <CR>
//     1     2-4  channel, 3 digits; channel 1000 is 000
//     5-6   blanks
//     7-14  frequency, 8 digits in units of 100 Hz (00000000: the channel holds no frequency)
//     15    blank
//     16-17 "TN" trunked channel, "TF" conventional
//     18    blank
//     19-20 "DN" delay on, "DF" off
//     21-22 "DN" channel locked out, "DF" not
//     23    blank
//     24-25 "PN" the priority channel of some bank, "PF" not
//     26    blank
//     27    letter of the channel's bank, "A" (channels 1-50) to "T" (951-1000)
//     28    blank
//     29-33 mode: "SCAN ", "MANU " or "HOLD "
//     34    carriage return
//
// Bank reply, the answer to "SB": "SB" and three blanks, then the letter of every bank that is on,
// in order, then a carriage return. Characters 1-5 carry no bank. Banks 1, 3 and 20 on:
//
//     SB   ACT<CR>
//
// ID slot reply, the answer to "IC Ls": "IC", the list letter, the slot digit, a blank, then the
// ID stored in that slot at 6-11, left-aligned and filled with blanks to six characters; eleven
// characters in all, with no carriage return. A reader that waits for eleven characters and keeps
// 6-12 therefore keeps the six-character ID exactly, the same text the trunk reports carry; a
// closing carriage return would either join the ID or open the next reply and shift its fields.
//
//     > IC A1          < ICA1 000416
//     > IC B0          < ICB0         (empty slot: six blanks)
//
// Rejection: "NG" and a carriage return, for a command the radio does not know or whose argument
// is malformed (a frequency that is not 8 digits, a channel that is not 3 digits, a bank letter
// outside "A".."T", ...). A rejected command changes nothing.
//
// Every other command is taken silently: no answer at all.
//
// Reports, sent by the radio itself while "QUN" is in force (never after "QUF"); each that asks
// the computer for attention ends with the ready marker "+" and a carriage return:
//
//     scanning stops on an active channel:   C012  01554750 TF DFDF PF A SCAN <CR>+<CR>
//     the search finds an active frequency:  SRCH  04625925<CR>+<CR>      (frequency at 7-14)
//     trunk tracking, a talk group starts:   ID S 000416<CR>+<CR>         (ID at 6-11; needs "IDN")
//     trunk tracking, the talk ends:         ID E<CR>
//
// Sample exchanges ("> " the computer, "< " the radio):
//
//     > MA001                  < C001  04625925 TF DFDF PF A MANU <CR>
//     > PM002 01545650         (no answer; channel 2 now holds 154.5650 MHz)
//     > MA000                  < C000  00000000 TF DFDF PF T MANU <CR>
//     > MA1000                 < NG<CR>
//     > KEY02 3                (no answer; bank 3 switched off)
//     > SB                     < SB   ABDEFGHIJKLMNOPQRST<CR>
//     > SB ABCDEFGHIJKLMNOPQRST (no answer; all banks on)
//     > IC A1 000416           (no answer; list A slot 1 holds 000416)
//     > IC A1                  < ICA1 000416
//     > LL00290000, LU09560000, KEY09   (search between 29 and 956 MHz; reports follow)
//     > WI                     < SRCH  04625925<CR>+<CR>
//
// Commands and what they do:
//
//     MA              channel reply of the channel the radio is on; "NG" while it is not on a
//                     memory channel (searching, trunk tracking, tuned with "RF", or holding one of
//                     these)
//     MAccc           goes to channel ccc in manual mode and answers its channel reply
//     PMccc f         programs channel ccc with frequency f (8 digits) as a conventional channel,
//                     or as a trunked one inside the trunk programming sequence below; an empty f
//                     clears the channel
//     TR L t          trunk type t ("0" conventional, "1".."6") of bank L
//     PC Lccc         channel ccc becomes the priority channel of bank L
//     RFf             manual mode, tuned to frequency f
//     LLf, LUf        lower and upper search limit; the search starts again from the bottom
//     IC Ls           ID slot reply for list L ("A".."E"), slot s ("1".."9", "0" the tenth)
//     IC Ls id        stores id (up to six characters; empty clears the slot)
//     SB              bank reply
//     SB letters      exactly the named banks on, every other bank off
//     LOF             lifts every lockout, of channels and of search frequencies
//     QUN, QUF        reports on, off
//     IDN, IDF        trunk ID reports on, off
//     WI              while searching: goes on to the next active frequency at once and reports
//                     it; otherwise nothing
//     KEY00           SCAN: scanning                     KEY08  search downwards
//     KEY01           MANUAL: stays on the channel       KEY09  SEARCH: search upwards; in trunk
//                                                               mode (held too) a trunk search that
//                                                               goes on reporting IDs
//     KEY02 n         a number key, see below            KEY10  SVC: search (same limits)
//     KEY03           "." (no effect)                    KEY11  DATA/ALERT: alert on/off
//     KEY04           "E": confirms a trunk bank         KEY12  DELAY: delay of the channel on/off
//     KEY05           PRIORITY on/off                    KEY13  TRUNK: trunk tracking, or the end
//     KEY06           L/O: locks out the channel or            of the trunk programming sequence
//                     the search frequency               KEY13H TRUNK held: starts that sequence
//     KEY07           HOLD                               KEY14  SHIFT: the next number key
//                                                               names banks 11-20
//
// Number keys ("KEY02 n"): outside the trunk programming sequence the digits 1..9 switch banks
// 1..9 on or off and 0 switches bank 10; after SHIFT they switch banks 11..19 and 0 bank 20. A
// two-digit n from 10 to 20 switches that bank directly.
//
// Trunk programming sequence, as the channel upload sends it for a trunked channel:
//
//     TR M 2, KEY13H, KEY02 13, KEY04, PM601 04655500, KEY13
//
// "KEY13H" starts it, "KEY02 b" names bank b (1..20), "KEY04" confirms, every "PM" until "KEY13"
// programs a trunked channel ("TN"), and "KEY13" ends the sequence without changing the mode.
enum class RadioMode { Scan, Manual, Search, Trunk, Hold };

struct RadioChannel {
    QByteArray frequency = NoFrequency.toLatin1();
    bool trunk = false;
    bool delay = false;
    bool lockedOut = false;
    bool operator==(const RadioChannel&) const = default;
};

class SimulatedRadio {
public:
    static constexpr int IdListCount = 5;
    static constexpr int IdSlotCount = 10;

    SimulatedRadio();

    // One command, the text before its carriage return; returns the radio's answer, empty when it
    // has none.
    QByteArray handleCommand(const QByteArray& command);
    // One step of the radio's own activity (scanning, searching, trunk tracking): the report it
    // sends, empty when reports are off or nothing is heard.
    QByteArray nextReport();

    RadioMode mode() const { return radioMode; }
    int currentChannel() const { return channelNumber; }
    bool onMemoryChannel() const;
    // Channels 1..1000; anything else reads as an empty channel and is not stored.
    RadioChannel channel(int number) const;
    void setChannel(int number, const RadioChannel& channel);
    // Banks 1..20; anything else reads as off and is not stored.
    bool bankOn(int bank) const;
    void setBankOn(int bank, bool on);
    int bankTrunkType(int bank) const;
    void setBankTrunkType(int bank, int type);
    int priorityChannel(int bank) const; // 0: none
    bool priorityOn() const { return priority; }
    bool alertOn() const { return alert; }
    // List "A".."E", slot 1..10; anything else reads as empty.
    QByteArray trunkId(char list, int slot) const;
    bool reportsOn() const { return reports; }
    bool idReportsOn() const { return idReports; }
    QByteArray lowerLimit() const { return lowerSearchLimit; }
    QByteArray upperLimit() const { return upperSearchLimit; }
    QByteArray tunedFrequency() const;  // empty unless tuned with "RF"
    QByteArray searchFrequency() const; // the frequency the search stopped on last; empty before

    // Frequencies (8 digits) on which the radio hears a signal, for scanning and searching.
    void setActiveFrequencies(const QList<QByteArray>& frequencies);
    QList<QByteArray> activeFrequencies() const;
    // Talk groups reported in turn while trunk tracking; each is made six characters long.
    void setTalkGroups(const QList<QByteArray>& ids);

    // Traffic drawn from `seed`, as a busy radio hears it: scanning stops on a programmed channel of a
    // bank that is on and not locked out, picked at random, and stays there for a time drawn from the
    // seed until the next stop; trunk tracking starts a talkgroup (of the trunk ID lists, else those of
    // setTalkGroups), ends it after a drawn time and is quiet for a drawn time before the next. The
    // same seed and the same commands give the same traffic. Every time drawn is multiplied by
    // `timeScale` (tests hurry it along).
    void setTraffic(std::uint32_t seed, double timeScale = 1.0);
    bool hasTraffic() const { return traffic.has_value(); }
    // With traffic, how long after its last report the radio reports again; 0 without traffic.
    int nextReportDelayMs() const { return nextDelayMs; }

private:
    enum class TrunkProgramming { Off, BankEntry, Confirmed };

    QByteArray currentChannelReply() const;
    QByteArray selectChannel(const QByteArray& digits);
    QByteArray pressKey(const QByteArray& key);
    QByteArray pressNumberKey(const QByteArray& number);
    void pressSearchKey(int code);
    QByteArray setBanks(const QByteArray& letters);
    QByteArray programChannel(const QByteArray& argument);
    QByteArray setTrunkType(const QByteArray& argument);
    QByteArray setPriorityChannel(const QByteArray& argument);
    QByteArray tune(const QByteArray& frequency);
    QByteArray setLimit(QByteArray& limit, const QByteArray& frequency);
    QByteArray trunkIdSlot(const QByteArray& argument);
    QByteArray bankReply() const;
    QByteArray channelReply(int number) const;
    void enterMode(RadioMode mode);
    void toggleBank(int bank);
    void lockOut();
    bool isPriorityChannel(int number) const;
    bool scannable(int number) const;
    bool active(std::int64_t frequency) const;
    QByteArray scanStep();
    QByteArray searchStep();
    QByteArray trunkStep();
    QByteArray trafficScanStep();
    QByteArray trafficTrunkStep();
    int drawn(int least, int most);
    int drawnMs(int leastMs, int mostMs);
    int picked(int count, int last);

    std::array<RadioChannel, ChannelCount + 1> channels{};
    std::array<bool, BankCount + 1> banks{};
    std::array<int, BankCount + 1> trunkTypes{};
    std::array<int, BankCount + 1> priorityChannels{};
    std::array<std::array<QByteArray, IdSlotCount + 1>, IdListCount> idLists{};
    RadioMode radioMode = RadioMode::Manual;
    RadioMode heldMode = RadioMode::Manual;
    int channelNumber = 1;
    bool tuned = false;
    QByteArray tunedTo;
    bool reports = false;
    bool idReports = false;
    bool priority = false;
    bool alert = false;
    bool shift = false;
    TrunkProgramming programming = TrunkProgramming::Off;
    int programmingBank = 0;
    QByteArray lowerSearchLimit = "00290000";
    QByteArray upperSearchLimit = "09560000";
    std::int64_t searchPosition = 0;
    bool searchDown = false;
    std::vector<std::int64_t> activeList;
    std::vector<std::int64_t> searchLockouts;
    QList<QByteArray> talkGroups;
    int talkGroupIndex = 0;
    bool talking = false;
    std::optional<std::mt19937> traffic;
    double trafficTimeScale = 1.0;
    int nextDelayMs = 0;
    int lastTalkGroup = -1;
};

} // namespace scanwright
