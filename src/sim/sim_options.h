#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace scanwright {

struct SimOptions {
    int baud = 0;                // paces the line at this speed, ten bits a character; 0: no pacing
    int latencyMs = 0;           // time the radio takes before it acts on a command and answers
    QString dataDirectory{};     // Pro2052.scb and Bank.dat to start from; empty: an empty radio
    int reportIntervalMs = 1000; // quiet time after which the radio reports on its own; 0: never
    int splitPauseMs = 100;      // pause between the two halves of a split reply
};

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
