/*
 * Connects the search page's buttons to the searches, their hit lists and the hit log, and shows
 * the lists in their views. Hold, step and similar clicks go straight to the search objects;
 * starting a frequency search, saving a list and exporting the log pass through methods or lambdas
 * here, which put the outcome in the status reporter. Limits and service band are read from the
 * page at the click, not kept here.
 */
#include "app/search_binder.h"

#include "app/caption_button.h"
#include "app/control_gate.h"
#include "app/prompts.h"
#include "app/status_reporter.h"
#include "search/searches.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

#include <functional>

namespace scanwright {

SearchBinder::SearchBinder(SearchesArea area, Searches& searches, const QString& directory,
                           const ControlGate& gate, StatusReporter& status, Prompts& prompts)
    : area(area)
    , searches(searches)
    , directory(directory)
    , gate(gate)
    , status(status)
    , prompts(prompts) {
    // The views show the searches' own lists, not copies. setModel takes no ownership, so the
    // lists stay with the searches.
    area.frequencyHitList->setModel(&searches.frequency().hits());
    area.idHitList->setModel(&searches.ids().hits());
    bindFrequencySearch();
    bindIdSearch();
    connect(area.autoModeButton, &QAbstractButton::clicked, &searches.autoMode(), &AutoMode::toggle);

    // The window pointer is copied because the area named here is the constructor's parameter,
    // which is gone when the question is asked.
    prompts.askHitLogExportPath = [window = area.window](const QString& suggested) {
        return QFileDialog::getSaveFileName(window, QStringLiteral("Export Hit Log"), suggested,
                                            QStringLiteral("CSV files (*.csv)"));
    };
    connect(area.exportHitLogButton, &QAbstractButton::clicked, this, &SearchBinder::exportHitLog);
    connect(&searches.log(), &HitLog::problem, this, [&status](const QString& text) {
        status.say(text);
        status.warn(text);
    });
}

// The lambdas below outlive this call. Capturing w and frequency by reference is still sound: both
// are references themselves, to the area member and to the search object, not to locals. The
// search lambda is a local, so it is captured by value.
void SearchBinder::bindFrequencySearch() {
    const SearchesArea& w = area;
    FrequencySearch& frequency = searches.frequency();
    // A search refused before anything was sent says which field to mend, as Tune Frequency does; one the
    // radio refused says so when its answer has come, which may be before the click is over.
    const auto search = [this](const std::function<QString()>& start) {
        // The old message is cleared before the start, not after it: the radio's refusal can
        // arrive through searchRefused while start is still running, and a later clear would wipe
        // it. For the same reason an empty refusal is not shown.
        status.say({});
        if (const QString refusal = start(); !refusal.isEmpty())
            status.say(refusal);
    };
    connect(w.manualSearchButton, &QAbstractButton::clicked, this, [&w, &frequency, search] {
        search([&] {
            return frequency.startManualSearch(w.lowerLimitField->text(), w.upperLimitField->text());
        });
    });
    connect(w.serviceSearchButton, &QAbstractButton::clicked, this, [&w, &frequency, search] {
        search([&] { return frequency.startServiceSearch(w.serviceBandList->currentText()); });
    });
    connect(&frequency, &FrequencySearch::searchRefused, &status, &StatusReporter::say);
    connect(w.frequencyHoldButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::hold);
    connect(w.frequencyLockOutButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::lockOut);
    connect(w.stepUpButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::stepUp);
    connect(w.stepDownButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::stepDown);
    connect(w.clearFrequencyHitsButton, &QAbstractButton::clicked, &frequency.hits(), &HitList::clear);
    // The list and the view must belong together: saveHitList selects an entry in the view by an
    // index taken from the list, and a view accepts only indexes of its own model.
    connect(w.saveFrequencyHitsButton, &QAbstractButton::clicked, this,
            [this, &w, &frequency] { saveHitList(frequency.hits(), *w.frequencyHitList); });
}

void SearchBinder::bindIdSearch() {
    const SearchesArea& w = area;
    IdSearch& ids = searches.ids();
    connect(w.idTrunkButton, &QAbstractButton::clicked, &ids, &IdSearch::trunk);
    connect(w.idSearchButton, &QAbstractButton::clicked, &ids, &IdSearch::startIdSearch);
    connect(w.idResumeButton, &QAbstractButton::clicked, &ids, &IdSearch::resume);
    connect(w.idHoldButton, &QAbstractButton::clicked, &ids, &IdSearch::hold);
    // The lambda keeps the checked flag that clicked carries from reaching clearList.
    connect(w.clearIdHitsButton, &QAbstractButton::clicked, &ids, [&ids] { ids.clearList(); });
    connect(w.saveIdHitsButton, &QAbstractButton::clicked, this,
            [this, &w, &ids] { saveHitList(ids.hits(), *w.idHitList); });
}

// The list is written whole; afterwards its last entry is selected, as after walking down the list
// while writing it.
void SearchBinder::saveHitList(const HitList& list, QListView& view) {
    const QString path = QDir::toNativeSeparators(list.filePath());
    // Checked before save is called, so in a read-only folder nothing is written and the selection
    // stays where it was.
    if (gate.isReadOnly()) {
        status.warn(
            QStringLiteral("The list was not saved to %1: this program opened its folder read-only. %2")
                .arg(path, gate.readOnlyReason()));
        return;
    }
    if (const QString failure = list.save(); !failure.isEmpty()) {
        // Path and reason go in with one arg call, which fills both places in a single pass; a
        // folder name containing %2 is therefore not taken for a place to fill.
        status.warn(QStringLiteral("The list could not be saved to %1: %2. The file on the disk is as it was "
                                   "before and the list keeps its entries.")
                        .arg(path, failure));
        return;
    }
    // Rows count from 0, so with 3 entries row 2 is selected. An empty list has no last entry, but
    // it is still saved and reported.
    if (list.count() > 0)
        view.setCurrentIndex(list.index(list.count() - 1));
    status.say(QStringLiteral("The list was saved to %1.").arg(path));
}

void SearchBinder::exportHitLog() {
    HitLog& log = searches.log();
    // The suggestion is Hits.csv in the directory given to the constructor; the user may pick any
    // other path.
    const QString path = prompts.askHitLogExportPath(QDir(directory).filePath(QStringLiteral("Hits.csv")));
    // An empty path means the user wants no export, so the last status message stays.
    if (path.isEmpty())
        return;
    if (const QString failure = log.exportTo(path); !failure.isEmpty()) {
        status.warn(QStringLiteral("The hit log could not be exported to %1: %2.")
                        .arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    // The path is filled in last, so a percent sign and digit in it are not replaced by a later
    // arg.
    status.say(QStringLiteral("The hit log (%1 frequencies and IDs) was exported to %2.")
                   .arg(log.entries().size())
                   .arg(QDir::toNativeSeparators(path)));
}

} // namespace scanwright
