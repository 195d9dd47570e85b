#pragma once

#include "search/auto_mode.h"
#include "search/frequency_search.h"
#include "search/hit_log.h"
#include "search/id_search.h"

#include <QObject>

namespace scanwright {

class Database;
class Scanner;

// The searches and auto mode of the program, with their hit lists and the hit log they share; each
// runs on the scanner's poll timers and through its radio session.
class Searches : public QObject {
    Q_OBJECT
public:
    Searches(Scanner& scanner, const Database& database, int logWriteDelayMs = HitLog::WriteDelayMs,
             QObject* parent = nullptr);

    HitLog& log() { return hitLog; }
    FrequencySearch& frequency() { return frequencySearch; }
    IdSearch& ids() { return idSearch; }
    AutoMode& autoMode() { return autoMode_; }

private:
    HitLog hitLog;
    FrequencySearch frequencySearch;
    IdSearch idSearch;
    AutoMode autoMode_;
};

} // namespace scanwright
