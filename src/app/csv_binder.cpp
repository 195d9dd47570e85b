/*
 * Two button handlers move the channel list between the database and a CSV file that the user
 * picks. The constructor puts real dialogs into the shared prompts, and the handlers then ask
 * through those prompts, never opening a dialog themselves. Export turns the channels into bytes
 * first and then writes them; import reads the whole file into rows first and then puts them into
 * the database as one named change step. An empty path from a prompt ends either handler without a
 * word, and every other outcome goes to the status reporter.
 */
#include "app/csv_binder.h"

#include "app/caption_button.h"
#include "app/prompts.h"
#include "app/status_reporter.h"
#include "app/window_areas.h"
#include "db/data_store.h"
#include "exchange/channel_csv.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace scanwright {

namespace {

const QString CsvFilter = QStringLiteral("CSV files (*.csv);;All files (*)");

} // namespace

CsvBinder::CsvBinder(const CsvArea& area, Database& data, StatusReporter& status, Prompts& prompts)
    : data(data)
    , status(status)
    , prompts(prompts) {
    prompts.askCsvExportPath = [window = area.window](const QString& suggested) {
        QString path = QFileDialog::getSaveFileName(window, QStringLiteral("Export the channel list as CSV"),
                                                    suggested, CsvFilter);
        // A name typed without an extension gets one: "list" becomes "list.csv", while "list.txt"
        // stays as typed. The empty path of a cancelled dialog must stay empty, since exportCsv
        // takes it as the sign to stop.
        if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".csv");
        return path;
    };
    prompts.askCsvImportPath = [window = area.window, &data] {
        return QFileDialog::getOpenFileName(window, QStringLiteral("Import channels from a CSV file"),
                                            data.directory(), CsvFilter);
    };
    prompts.askToPlaceFromChannelOne = [window = area.window](const QString& question) {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Import CSV"), question, QMessageBox::NoButton,
                        window);
        QPushButton* place = box.addButton(QStringLiteral("Place from channel 1"), QMessageBox::AcceptRole);
        box.addButton(QStringLiteral("Import by Location"), QMessageBox::RejectRole);
        box.setDefaultButton(place);
        box.exec();
        // Only a click on the first button gives true. Closing the box or pressing Escape counts
        // as importing by Location, so this question cannot call off the import.
        return box.clickedButton() == place;
    };
    connect(area.exportCsvButton, &QAbstractButton::clicked, this, &CsvBinder::exportCsv);
    connect(area.importCsvButton, &QAbstractButton::clicked, this, &CsvBinder::importCsv);
}

void CsvBinder::exportCsv() {
    const QString path =
        prompts.askCsvExportPath(QDir(data.directory()).filePath(QStringLiteral("Pro2052.csv")));
    if (path.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(path);
    // This is asked before any export work, so a "no" leaves the chosen file untouched.
    if (holdsOtherThanCsv(path) &&
        !prompts.askToReplace(
            QStringLiteral("%1 is not a CSV file (its first line is no CSV header): it may be a "
                           "channel file or another file you keep.\nReplace it with the channel list?")
                .arg(file))) {
        status.say(QStringLiteral("%1 was left as it is.").arg(file));
        return;
    }
    const CsvExport csv = exportChannelsCsv(data.channels);
    if (const SaveResult save = writeChannelsCsvFile(path, csv.bytes); !save.ok) {
        status.warn(save.error +
                    QStringLiteral(" Choose another file or a folder you can write to and export "
                                   "again."));
        return;
    }
    const QString done = QStringLiteral("Wrote %1 to %2.").arg(channelsText(csv.channels), file);
    status.say(done);
    // Channels left out do not make the export a failure: the file is already written, and the
    // list only tells what is missing from it.
    if (!csv.skipped.isEmpty())
        status.warnWithList(done, {{QStringLiteral("These were left out, with a frequency but no channel to "
                                                   "put it on:"),
                                    csv.skipped}});
}

void CsvBinder::importCsv() {
    const QString path = prompts.askCsvImportPath();
    if (path.isEmpty())
        return;
    CsvChannels csv = readChannelsCsvFile(path);
    // The first read only counts the rows at location 0. If the user agrees, the file is read
    // again with 1 as the first channel, and that second result replaces the first completely,
    // including its problems and error.
    if (csv.rowsAtLocationZero > 0 &&
        prompts.askToPlaceFromChannelOne(
            QStringLiteral("%1 has %2 at location 0, as lists from radios that number their memories from 0 "
                           "do; such rows cannot go in by their Location.\nPlace the rows from channel 1 on, "
                           "in the order of the file?")
                .arg(QDir::toNativeSeparators(path),
                     csv.rowsAtLocationZero == 1 ? QStringLiteral("1 row")
                                                 : QStringLiteral("%1 rows").arg(csv.rowsAtLocationZero))))
        csv = readChannelsCsvFile(path, 1);
    // Checking here, after the possible second read, covers the errors of both reads before the
    // database is touched.
    if (!csv.error.isEmpty()) {
        status.warn(csv.error + QStringLiteral(" The channel list is as it was."));
        return;
    }
    {
        // The inner braces end the step as soon as the rows are in, before anything is reported.
        const ChangeStep step(data, QStringLiteral("Import of %1").arg(channelsText(csv.rows.size())));
        importChannels(csv.rows, data);
    }
    const QString file = QDir::toNativeSeparators(path);
    const ReportSection unusable{QStringLiteral("These rows could not be used:"), csv.problems};
    // With no usable row the report names the problems alone and does not speak of Save File.
    if (csv.rows.isEmpty()) {
        status.warnWithList(QStringLiteral("Nothing was imported from %1.").arg(file), {unusable});
        return;
    }
    const QString done =
        QStringLiteral("Imported %1 from %2; Save File keeps them.").arg(channelsText(csv.rows.size()), file);
    status.say(done);
    if (!csv.problems.isEmpty() || !csv.changes.isEmpty())
        status.warnWithList(
            done, {unusable, {QStringLiteral("These rows were imported with a change:"), csv.changes}});
}

} // namespace scanwright
