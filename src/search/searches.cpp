/*
 * Builds one hit log and hands it to both searches, while auto mode gets only the scanner.
 */
#include "search/searches.h"

#include "db/data_store.h"

namespace scanwright {

// hitLog is declared before the searches, so it exists when they take a reference to it and
// outlives them.
Searches::Searches(Scanner& scanner, const Database& database, int logWriteDelayMs, QObject* parent)
    : QObject(parent)
    , hitLog(database.directory(), logWriteDelayMs)
    , frequencySearch(scanner, database, hitLog)
    , idSearch(scanner, database, hitLog)
    , autoMode_(scanner) {}

} // namespace scanwright
