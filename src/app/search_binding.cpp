/*
 * Connects the search controls of the main window to the frequency search, ID search, Auto Mode
 * and hit log held in searchState. Clicks go straight to those objects unless an outcome has to be
 * shown, as when starting a search, saving a list or exporting the log. Short messages appear for
 * a limited time in the clock status bar, while failed saves and exports are emitted as problem.
 * loadHitLog instead adds its failure to loadProblems.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/main_controller.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QToolButton>

#include <functional>

namespace scanwright {

void MainController::bindSearches() {
    MainWindow& w = *mainWindow;
    FrequencySearch& frequency = searchState.frequency();
    IdSearch& ids = searchState.ids();
    // Each view takes the live hit list as its model; the save buttons below must pair the same
    // list and view.
    w.frequencyHitList->setModel(&frequency.hits());
    w.idHitList->setModel(&ids.hits());

    // A search refused before anything was sent says which field to mend, as Tune Frequency does; one the
    // radio refused says so when its answer has come, which may be before the click is over.
    const auto show = [&w](const QString& message) {
        // The message disappears by itself after StatusMessageMs milliseconds.
        w.clockStatusBar->showMessage(message, StatusMessageMs);
    };
    // Takes the start call as a function so that both kinds of search share one order: clear the
    // bar, start, then show an immediate refusal. A refusal signalled during the start therefore
    // survives the clearing.
    const auto search = [&w, show](const std::function<QString()>& start) {
        w.clockStatusBar->clearMessage();
        if (const QString refusal = start(); !refusal.isEmpty())
            show(refusal);
    };
    // The handler keeps its own copy of search, which is a local and gone once bindSearches
    // returns; w and frequency refer to objects that live on.
    connect(w.manualSearchButton, &QAbstractButton::clicked, this, [&w, &frequency, search] {
        search([&] {
            return frequency.startManualSearch(w.lowerLimitField->text(), w.upperLimitField->text());
        });
    });
    connect(w.serviceSearchButton, &QAbstractButton::clicked, this, [&w, &frequency, search] {
        search([&] { return frequency.startServiceSearch(w.serviceBandList->currentText()); });
    });
    // Covers the refusals that come from the radio; those found beforehand are returned by the
    // start call instead.
    connect(&frequency, &FrequencySearch::searchRefused, this, show);
    connect(w.frequencyHoldButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::hold);
    connect(w.frequencyLockOutButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::lockOut);
    connect(w.stepUpButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::stepUp);
    connect(w.stepDownButton, &QAbstractButton::clicked, &frequency, &FrequencySearch::stepDown);
    connect(w.clearFrequencyHitsButton, &QAbstractButton::clicked, &frequency.hits(), &HitList::clear);
    connect(w.saveFrequencyHitsButton, &QAbstractButton::clicked, this,
            [this, &w, &frequency] { saveHitList(frequency.hits(), *w.frequencyHitList); });

    connect(w.idTrunkButton, &QAbstractButton::clicked, &ids, &IdSearch::trunk);
    connect(w.idSearchButton, &QAbstractButton::clicked, &ids, &IdSearch::startIdSearch);
    connect(w.idResumeButton, &QAbstractButton::clicked, &ids, &IdSearch::resume);
    connect(w.idHoldButton, &QAbstractButton::clicked, &ids, &IdSearch::hold);
    connect(w.clearIdHitsButton, &QAbstractButton::clicked, &ids, [&ids] { ids.clearList(); });
    connect(w.saveIdHitsButton, &QAbstractButton::clicked, this,
            [this, &w, &ids] { saveHitList(ids.hits(), *w.idHitList); });

    connect(w.autoModeButton, &QAbstractButton::clicked, &searchState.autoMode(), &AutoMode::toggle);

    // Held as a member function object, so the question can be answered without a dialog by
    // assigning another function after bindSearches, which sets this one.
    askHitLogExportPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(mainWindow.get(), QStringLiteral("Export Hit Log"), suggested,
                                            QStringLiteral("CSV files (*.csv)"));
    };
    connect(w.exportHitLogButton, &QAbstractButton::clicked, this, &MainController::exportHitLog);
    // A hit log problem is both shown briefly in the bar and emitted, so it also reaches whatever
    // listens to problem.
    connect(&searchState.log(), &HitLog::problem, this, [this](const QString& text) {
        mainWindow->clockStatusBar->showMessage(text, StatusMessageMs);
        emit problem(text);
    });
}

void MainController::loadHitLog() {
    // An empty text means the log loaded; a failure is collected and does not stop the caller.
    if (const QString failure = searchState.log().load(); !failure.isEmpty())
        loadProblems << failure;
}

// The list is written whole; afterwards its last entry is selected, as after walking down the list
// while writing it.
void MainController::saveHitList(const HitList& list, QListView& view) {
    const QString path = QDir::toNativeSeparators(list.filePath());
    // Tested before anything is written. The return leaves the file, the selection and the status
    // bar alone.
    if (isReadOnly()) {
        emit problem(
            QStringLiteral("The list was not saved to %1: this program opened its folder read-only. %2")
                .arg(path, readOnlyReason));
        return;
    }
    // On failure the selection stays where it was, since it moves to the end only after a
    // successful save.
    if (const QString failure = list.save(); !failure.isEmpty()) {
        emit problem(
            QStringLiteral("The list could not be saved to %1: %2. The file on the disk is as it was "
                           "before and the list keeps its entries.")
                .arg(path, failure));
        return;
    }
    // Rows count from 0, so 5 entries select row 4; an empty list is still saved but selects
    // nothing.
    if (list.count() > 0)
        view.setCurrentIndex(list.index(list.count() - 1));
    mainWindow->clockStatusBar->showMessage(QStringLiteral("The list was saved to %1.").arg(path),
                                            StatusMessageMs);
}

void MainController::exportHitLog() {
    HitLog& log = searchState.log();
    // The suggestion is built from the data directory at the time of the click.
    const QString path = askHitLogExportPath(QDir(data.directory()).filePath(QStringLiteral("Hits.csv")));
    // Cancelling the dialog gives an empty path: nothing is exported and nothing reported.
    if (path.isEmpty())
        return;
    if (const QString failure = log.exportTo(path); !failure.isEmpty()) {
        // Both texts go into one arg call, which fills the markers together, so a %2 inside the
        // path would stay as it is.
        emit problem(QStringLiteral("The hit log could not be exported to %1: %2.")
                         .arg(QDir::toNativeSeparators(path), failure));
        return;
    }
    mainWindow->clockStatusBar->showMessage(
        QStringLiteral("The hit log (%1 frequencies and IDs) was exported to %2.")
            .arg(log.entries().size())
            .arg(QDir::toNativeSeparators(path)),
        StatusMessageMs);
}

} // namespace scanwright
