#pragma once

#include "app/window_areas.h"

#include <QObject>

class QListView;

namespace scanwright {

class ControlGate;
class HitList;
class Searches;
class StatusReporter;
struct Prompts;

// The Search page (manual and service searches, ID search, their hit lists and the hit log) and the
// Auto Mode button.
class SearchBinder : public QObject {
    Q_OBJECT
public:
    SearchBinder(SearchesArea area, Searches& searches, const QString& directory, const ControlGate& gate,
                 StatusReporter& status, Prompts& prompts);

private:
    void bindFrequencySearch();
    void bindIdSearch();
    void saveHitList(const HitList& list, QListView& view);
    void exportHitLog();

    SearchesArea area;
    Searches& searches;
    const QString directory;
    const ControlGate& gate;
    StatusReporter& status;
    Prompts& prompts;
};

} // namespace scanwright
