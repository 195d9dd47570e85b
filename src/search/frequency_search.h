#pragma once

#include "search/hit_list.h"

#include <QByteArray>
#include <QObject>
#include <QString>

namespace scanwright {

class Database;
class HitLog;
class Scanner;
class PollLine;
class ScannerLink;

// The manual range search, the service band search and their poll, and the buttons that steer a
// running search. Each button is an operation of the radio session that only sends; the poll reads
// on the ticks of the search poll timer and is skipped while an operation holds the line.
//
// The radio reports what its search hears with the frequency at characters 7 to 14 of a read and
// ends a report that wants an answer with "+" and a carriage return; the poll answers it with "WI",
// which sends the search on:
//
//   radio:   "SRCH  04625925\r+\r"    shown and listed as 462.5925, then "WI\r" goes out
class FrequencySearch : public QObject {
    Q_OBJECT
public:
    // A radio that keeps sending reports the poll reads past must not hold the window: one tick reads
    // this many times at most, and a tick that gets no further hears and answers nothing.
    static constexpr int MaxReadsPerTick = 64;

    FrequencySearch(Scanner& scanner, const Database& database, HitLog& log, QObject* parent = nullptr);

    FrequencyHitList& hits() { return hitList; }

    // Search of the Manual Search frame: the limits as typed in MHz, each turned into the radio's form
    // by toRadioFrequency (a limit with no such form goes out empty, as the radio expects it).
    void startManualSearch(const QString& lowerMhz, const QString& upperMhz);
    // Search of the Service Search frame: the band named exactly `service`; a name that is no band sends
    // empty limits and is shown all the same.
    void startServiceSearch(const QString& service);

    // One tick of the search poll.
    void pollSearch();

    // The buttons of the Frequency Search frame that press the radio's keys; the poll runs on.
    void hold();     // "KEY07"; mode "HOLD"
    void lockOut();  // "KEY06"
    void stepUp();   // "KEY07", "KEY09"; mode "Search Mode"
    void stepDown(); // "KEY09", "KEY08"; mode "Search Mode"

    // The working text (characters 7 to 14 of the last read, in display form) and the whole last read.
    const QString& workingText() const { return working; }
    const QByteArray& lastRead() const { return raw; }

private:
    void start(const QByteArray& lower, const QByteArray& upper, const QString& description,
               const QString& bankName);
    void readSearch(PollLine& line);
    QString serviceOf(const QString& frequency) const;

    Scanner& scanner;
    const Database& database;
    HitLog& log;
    FrequencyHitList hitList;
    QString working;
    QByteArray raw;
    QString band; // the service band searched, for the log; empty in a manual search
};

} // namespace scanwright
