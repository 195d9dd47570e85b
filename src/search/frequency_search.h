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
// running search. Each button is an operation of the radio session; the poll reads on the ticks of
// the search poll timer and is skipped while an operation holds the line.
//
// A search starts with the two limits in the radio's 8-digit form, and the radio answers "NG" to
// limits it will not take. The start gives it a moment (LinkTimings::refusalWaitMs) to do so before it
// presses SEARCH; a refused search is not started:
//
//   program: "LL01516250\r" "LU01519550\r"   radio: nothing       program: "KEY09\r", search poll on
//   program: "LL01516250\r" "LU1519550\r"    radio: "NG\r"        searchRefused(), nothing more sent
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
    // by readFrequencyEntry ("151.955" goes out as "01519550", "1240" as "12400000"). A limit that is
    // empty or no frequency from 25 to 1300 MHz, or a lower limit above the upper, is refused before
    // anything is sent: the text returned names the field to mend. "" when the search was asked for.
    QString startManualSearch(const QString& lowerMhz, const QString& upperMhz);
    // Search of the Service Search frame: the band named exactly `service`. A name that is no band is
    // refused as above.
    QString startServiceSearch(const QString& service);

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

signals:
    // The radio answered "NG" to the limits of a search start, so the search did not start: the radio
    // goes on with what it did, and the polls and the display stay as they were. Says so in plain words.
    void searchRefused(const QString& message);

private:
    // A search to start: its limits in the radio's form, what the description and bank-name lines show
    // while it runs, and the band it sweeps (for the log; empty for a manual search).
    struct Search {
        QString lower;
        QString upper;
        QString description;
        QString bankName;
        QString band;
    };
    void start(const Search& search);
    void searching(const Search& search);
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
