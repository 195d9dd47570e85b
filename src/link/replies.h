#pragma once

#include <QByteArray>

#include <array>
#include <optional>

// Recognising what the radio sends.
//
// The radio's answers and its unasked reports arrive in the input buffer in whatever pieces the line
// delivers; the program takes all that is waiting with one read and never splits it into lines. Every test
// here works on the text of one read, by its prefix, its suffix or fixed 1-based positions counted from the
// first character of that read. A carriage return is an ordinary character at its position. A field that
// runs past the end of a short read gives only the characters that are there (empty when none are), so it
// matches nothing the callers look for.
//
// A sample exchange (\r is the carriage return, byte 13; the ruler counts positions):
//
//   program: "MA012\r"
//   radio:   "C012 F04625925 TN DFDN 0000000000\r"          channel reply, 34 characters
//             1234567890123456789012345678901234
//             C                                          1     marks a channel reply
//              012                                       2-4   channel, "000" for channel 1000
//                   04625925                             7-14  frequency, radio form (462.5925 MHz)
//                            TN                          16-17 trunk flag, "TN" on / "TF" off
//                               DF                       19-20 delay flag, "DN" on / "DF" off
//                                 DN                     21-22 lockout: "DN" locked out / "DF" not
//   Characters 5, 6, 15, 18 and 23 on are the radio's own and never read.
//
//   radio:   "ID S 001234\r"      trunk ID start: "ID S", the talkgroup ID at 6-11
//   radio:   "ID E\r"             trunk ID end: "ID E"
//   radio:   "NG\r"               rejection: "NG"
//   radio:   "+\r"                ready marker: "+" and a carriage return, at the end of a read (the status
//                                 poll also takes it at the start)
//   program: "SB\r"
//   radio:   "SB = ABCT\r"        bank reply: from character 6 on, each letter "A".."T" is a bank that is on
//   radio:   "SRCH F01516250\r"   search report: the frequency heard at 7-14
//   program: "IC A1\r"
//   radio:   "ICA1 0012345\r"     ID slot reply: the ID at 6-12
//
// Two pieces that arrive before one read form one text: "ID S 001234\r+\r" is a trunk ID start (by its
// prefix) that also ends with the ready marker (by its suffix).
//
// Where one answer ends. The radio fixes only the positions above: a channel reply may run past
// character 34, end with a carriage return or not, and the line may hand any answer over in pieces
// with gaps between them (a USB adapter's latency timer). So what has arrived is cut into whole
// answers before anyone reads positions in it:
//
//   "C012  04625925 TN DFDN 0000000000\r"            a channel reply: complete at its carriage
//   "C012  04625925 TN DFDN PF A MANU 12 xyz\r"      return once it has 34 characters or more (a
//                                                   return before that is one of its characters)
//   "ICA1 000416"  (then the line is quiet)          no return at all: complete once it has its least
//                                                   length and the line has been quiet for a short gap
//   "ICA1 00\r416\r" (an ID slot answer)            a return before its 11th character is one of its
//                                                   characters, unless it begins with a mark ("NG\r")
//   "NG\r", "+\r", "SRCH  04625925\r", "SB   AC\r"   anything else: complete at its first return
//   "\r", "  \r"                                     only blanks and returns: the tail of the answer
//                                                   before, never an answer of its own

namespace scanwright {

// Characters `first` to `last` of a read, 1-based and inclusive: the ones that exist, like BASIC's Mid$.
// Empty when the read ends before `first`, or when `last` < `first`.
QByteArray replyField(const QByteArray& read, int first, int last);

struct ChannelReply {
    QByteArray channel;     // 2-4
    QByteArray frequency;   // 7-14
    QByteArray trunkFlag;   // 16-17
    QByteArray delayFlag;   // 19-20
    QByteArray lockoutFlag; // 21-22
};

// A read whose first character is "C"; its fields as far as the read holds them.
std::optional<ChannelReply> channelReply(const QByteArray& read);
// A read that holds more than one whole channel reply (the radio answered the status poll's "MA" and
// a Goto's "MA007" before the poll read): its last one, where the radio is now. Any other read as it is.
QByteArray latestChannelReply(const QByteArray& read);
// The delay (19-20) and lockout (21-22) flags where a channel reply carries them, in a read of any
// shape: the status poll looks at them whatever the read begins with.
QByteArray delayFlagOf(const QByteArray& read);
QByteArray lockoutFlagOf(const QByteArray& read);
// The read holds the answer to "SB": "SB" and, after it, the carriage return that ends it.
bool holdsBankReply(const QByteArray& read);

bool isTrunkIdStart(const QByteArray& read);        // starts with "ID S"
QByteArray trunkIdOf(const QByteArray& read);       // 6-11
bool isTrunkIdEnd(const QByteArray& read);          // starts with "ID E"
bool isRejection(const QByteArray& read);           // starts with "NG"
bool endsWithReadyMarker(const QByteArray& read);   // ends with "+\r"
bool beginsWithReadyMarker(const QByteArray& read); // starts with "+\r"

// Index 1..20: whether bank 1..20 is on, from the letters "A".."T" at character 6 to the end of a bank
// reply; other characters are ignored. Index 0 is always false.
std::array<bool, 21> banksOn(const QByteArray& read);

QByteArray searchReportFrequency(const QByteArray& read); // 7-14
// The ID of an ID slot reply: characters 6-12 without the blanks and returns that close it
// ("ICA1 000416\r" holds "000416", "ICB0       \r" an empty slot).
QByteArray idSlotReplyId(const QByteArray& read);

// What one whole answer is (or, for a read that holds several, the first of them), told by the marks
// the radio promises: the prefixes above, and the least length of the answer to "IC Ls".
//
//   "C012  04625925 TN DFDN 0000000000\r"   ChannelReply  "C" and at least 34 characters
//   "C012  0462"                            Other         a channel reply cut short
//   "ID S 001234\r+\r"                      TrunkIdStart
//   "ID E\r"                                TrunkIdEnd
//   "NG\r"                                  Rejection
//   "+\r", "+\rC012 ..."                    ReadyMarker   at the start (a read may also end with it)
//   "SRCH  04625925\r+\r"                   SearchReport  the radio's own word for a frequency heard
//   "SB   ACT\r"                            BankReply     "SB" and a return after it
//   "ICA1 000416", "xyzA1 000416\r"          IdSlotReply   any other answer of 11 characters or more:
//                                                         the radio promises no prefix for it
//   "garbage\r", ""                         Other
enum class AnswerShape {
    ChannelReply,
    TrunkIdStart,
    TrunkIdEnd,
    Rejection,
    ReadyMarker,
    SearchReport,
    BankReply,
    IdSlotReply,
    Other,
};
AnswerShape classify(const QByteArray& answer);
// What the radio sends by itself or to another question: never the answer to a question of its own shape.
bool isReportShape(AnswerShape shape);

// The answers that run to a least length whatever carriage returns they hold before it: those that
// begin with `prefix`; or, where `unmarked` is set, every answer that begins with none of the marks the
// radio promises ("C", "ID S", "ID E", "NG", "+" and a return). With neither, none does.
struct AnswerForm {
    QByteArray prefix;
    qsizetype leastLength = 0;
    bool unmarked = false;
};
// Channel replies: "C" and at least 34 characters.
inline const AnswerForm ChannelAnswers{"C", 34};
// ID slot replies: at least 11 characters, whatever they begin with, while the radio's own reports, its
// "NG" and its ready marker end at their return.
inline const AnswerForm IdSlotAnswers{{}, 11, true};

// How far the line has got with what it delivers.
enum class Arrival {
    Flowing, // more may come at any moment: only answers closed by their return are whole
    Quiet,   // the line has been quiet for a short gap: an answer of at least its form's least length is
             // whole without its return
    Over,    // nothing more will come for this question: whatever waits is one answer
};

// Takes the first whole answer off the front of `pending`, dropping the blanks and returns before it;
// nothing while the answer at the front may still grow.
std::optional<QByteArray> takeAnswer(QByteArray& pending, const AnswerForm& form, Arrival arrival);
// Every whole answer at the front of `pending`, one after the other as they came; what may still grow
// stays.
QByteArray takeWholeAnswers(QByteArray& pending, const AnswerForm& form, Arrival arrival);

} // namespace scanwright
