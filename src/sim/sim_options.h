#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace scanwright {

// How the radio words and hands over its answers, where the radio is free to choose: the program
// reads only the positions written down in simulated_radio.h.
enum class Answers {
    Exact,  // as written down there: channel replies of exactly 34 characters, ID slot replies of 11
            // with no carriage return, each answer handed over as the line delivers it
    Cr,     // every answer ends with a carriage return (the ID slot reply gains one)
    Long,   // as Cr, and channel replies run past 34 characters, by a different length each time, with
            // the radio's own text between character 33 and the closing carriage return
    Pieces, // as Long, and every answer comes in small pieces (1 to 16 characters) with gaps between
            // them, as a USB adapter's latency timer hands them over
};

struct SimOptions {
    int baud = 0;                // paces the line at this speed, ten bits a character; 0: no pacing
    int latencyMs = 0;           // time the radio takes before it acts on a command and answers
    QString dataDirectory{};     // Pro2052.scb and Bank.dat to start from; empty: an empty radio
    int reportIntervalMs = 1000; // quiet time after which the radio reports on its own; 0: never
    int splitPauseMs = 100;      // pause between the two halves of a split reply
    Answers answers = Answers::Exact;
    int pieceGapMinMs = 10;                     // Pieces: the gaps between pieces, from this ...
    int pieceGapMaxMs = 30;                     // ... to this
    std::optional<std::uint32_t> trafficSeed{}; // SimulatedRadio::setTraffic with this seed
    double trafficTimeScale = 1.0;              // and this time scale
    QString trafficLogPath{};                   // with traffic: what was sent, see TrafficLog
};

// The names the simulator's command line uses: exact, cr, long, pieces.
std::optional<Answers> answersFromName(const QString& name);

// An answer of the radio in the given form; `variant` picks the length of a long reply.
QByteArray shapedAnswer(const QByteArray& answer, Answers answers, int variant);

// What can go wrong on the way between the computer and the radio.
enum class Fault {
    None,
    NoAnswer,     // the radio neither acts on a command nor answers it
    Rejection,    // the radio answers "NG" and does not act on the command
    Garbage,      // the radio acts, but its answer arrives as line noise of the same length
    SplitReplies, // the radio acts, and its answer arrives in two pieces with a pause between
    DropLine,     // the line goes dead: the pseudo-terminal is closed
};

// The names the simulator's command line uses: none, no-answer, ng, garbage, split, drop.
std::optional<Fault> faultFromName(const QString& name);
QString faultName(Fault fault);

// Line noise in place of a reply: as long as the reply, never starting with "C" and never ending
// with the ready marker.
QByteArray garbled(const QByteArray& reply);

} // namespace scanwright
