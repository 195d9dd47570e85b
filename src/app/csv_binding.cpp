/*
 * Gives MainController its CSV export and import. bindCsv() fills two path hooks with file dialogs
 * and connects the buttons to exportCsv() and importCsv(), which ask for a path through those
 * hooks. Outcomes go to the status bar for a while, and problems leave as the signals problem and
 * problemWithList. An empty path ends either action silently.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/main_controller.h"
#include "exchange/channel_csv.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace scanwright {

namespace {

// The dialogs offer CSV files first; the second filter lets the user reach files with another
// extension.
const QString CsvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

} // namespace

// The main window must exist by now, since it is dereferenced at once and the hooks keep a
// reference to it. The hooks are set before the buttons are connected, so a click finds them
// ready.
void MainController::bindCsv() {
    MainWindow& w = *mainWindow;
    askCsvExportPath = [&w](const QString& suggested) {
        QString path = QFileDialog::getSaveFileName(&w, QStringLiteral("Export the channel list as CSV"),
                                                    suggested, CsvFilter);
        // Adds the extension only where none was typed: "radio" becomes "radio.csv" and
        // "radio.txt" is kept.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".csv");
        return path;
    };
    askCsvImportPath = [this, &w] {
        return QFileDialog::getOpenFileName(&w, QStringLiteral("Import channels from a CSV file"),
                                            data.directory(), CsvFilter);
    };
    connect(w.exportCsvButton, &QAbstractButton::clicked, this, &MainController::exportCsv);
    connect(w.importCsvButton, &QAbstractButton::clicked, this, &MainController::importCsv);
}

void MainController::exportCsv() {
    // Pro2052.csv in the data folder is just the suggestion; the path that comes back decides
    // where the file goes.
    const QString path = askCsvExportPath(QDir(data.directory()).filePath(QStringLiteral("Pro2052.csv")));
    if (path.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(path);
    // A file that holds something other than CSV is replaced only after a yes. The && keeps the
    // question from appearing for other paths.
    if (holdsOtherThanCsv(path) &&
        !askToReplace(
            QStringLiteral("%1 is not a CSV file (its first line is no CSV header): it may be a "
                           "channel file or another file you keep.\nReplace it with the channel list?")
                .arg(file))) {
        mainWindow->clockStatusBar->showMessage(QStringLiteral("%1 was left as it is.").arg(file),
                                                StatusMessageMs);
        return;
    }
    const CsvExport csv = exportChannelsCsv(data.channels);
    // `save` lives just for this check; on failure its error text is followed by what the user can
    // do, and no success is shown.
    if (const SaveResult save = writeChannelsCsvFile(path, csv.bytes); !save.ok) {
        emit problem(save.error +
                     QStringLiteral(" Choose another file or a folder you can write to and export "
                                    "again."));
        return;
    }
    const QString done = QStringLiteral("Wrote %1 to %2.").arg(channelsText(csv.channels), file);
    mainWindow->clockStatusBar->showMessage(done, StatusMessageMs);
    // Channels left out do not undo the export: the file is written, and the list comes on top of
    // the status message.
    if (!csv.skipped.isEmpty())
        emit problemWithList(done, {{QStringLiteral("These were left out, with a frequency but no channel to "
                                                    "put it on:"),
                                     csv.skipped}});
}

void MainController::importCsv() {
    const QString path = askCsvImportPath();
    if (path.isEmpty())
        return;
    const CsvChannels csv = readChannelsCsvFile(path);
    // Must come before importChannels(), as the message promises that the list is unchanged.
    if (!csv.error.isEmpty()) {
        emit problem(csv.error + QStringLiteral(" The channel list is as it was."));
        return;
    }
    {
        // Named after the number of rows read. The braces end the step right after the import,
        // before the signals below go out.
        const ChangeStep step(data, QStringLiteral("Import of %1").arg(channelsText(csv.rows.size())));
        importChannels(csv.rows, data);
    }
    const QString file = QDir::toNativeSeparators(path);
    const ReportSection unusable{QStringLiteral("These rows could not be used:"), csv.problems};
    // No usable row is no read error, so it gets its own message with the rejected rows, and the
    // "Imported" text is skipped.
    if (csv.rows.isEmpty()) {
        emit problemWithList(QStringLiteral("Nothing was imported from %1.").arg(file), {unusable});
        return;
    }
    const QString done =
        QStringLiteral("Imported %1 from %2; Save File keeps them.").arg(channelsText(csv.rows.size()), file);
    mainWindow->clockStatusBar->showMessage(done, StatusMessageMs);
    // Rows left out and rows altered are listed apart, under one heading text that repeats the
    // status message.
    if (!csv.problems.isEmpty() || !csv.changes.isEmpty())
        emit problemWithList(
            done, {unusable, {QStringLiteral("These rows were imported with a change:"), csv.changes}});
}

} // namespace scanwright
