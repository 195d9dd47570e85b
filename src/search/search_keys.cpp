/*
 * Hands the scanner one job that sends the keys in order and then shows the mode.
 */
#include "search/search_keys.h"

#include "link/scanner_link.h"
#include "radio/scanner.h"

#include <QList>

namespace scanwright {

void pressSearchKeys(Scanner& scanner, std::initializer_list<Key> keys, const QString& mode) {
    // The keys are copied into a list because an initializer_list does not own its elements, which
    // may be gone when the job runs.
    scanner.runOnLine([&scanner, pressed = QList<Key>(keys), mode](ScannerLink& line) {
        for (const Key key : pressed)
            line.sendCommand(keyCommand(key));
        scanner.updateDisplay([&mode](DisplayState& shown) { shown.mode = mode; });
    });
}

} // namespace scanwright
