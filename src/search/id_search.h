#pragma once

#include "search/hit_list.h"

#include <QByteArray>
#include <QObject>
#include <QTime>

namespace scanwright {

class Database;
class HitLog;
class Scanner;
class PollLine;
class ScannerLink;

// The trunk ID search: the buttons of the ID Search frame and the ID-search poll, which logs every
// new talkgroup ID the radio reports while it searches in trunk mode.
//
// The radio ends each report of a talkgroup with "+" and a carriage return and has the ID at
// characters 6 to 11; an ID the radio means as a talkgroup begins with "0":
//
//   radio:   "ID S 000416\r+\r"    shown as 000416; logged "000416  Found" when one trunk ID record
//                                  holds 000416, with that record's service in the description line
class IdSearch : public QObject {
    Q_OBJECT
public:
    IdSearch(Scanner& scanner, const Database& database, HitLog& log, QObject* parent = nullptr);

    IdHitList& hits() { return hitList; }

    // TRUNK: "KEY13", as the front panel's TRUNK key.
    void trunk();
    // Search: the ID-search poll on (status and search polls off), "KEY09"; bank-name line
    // "Trunk Search", mode "SEARCH MODE", auto mode stopped.
    void startIdSearch();
    // Resume: "KEY07", "KEY09"; mode "Search Mode".
    void resume();
    // Hold: "KEY07"; mode "HOLD".
    void hold();
    // Clear List: the list emptied and headed by "ID Search:  " and the time.
    void clearList(const QTime& now = QTime::currentTime());

    // One tick of the ID-search poll.
    void pollIdSearch();

private:
    void readIds(PollLine& line);

    Scanner& scanner;
    const Database& database;
    HitLog& log;
    IdHitList hitList;
};

} // namespace scanwright
