/*
 * Runs the compare and upload-changes commands along one path. runSync carries out the transfer
 * and keeps the report the operation emits on the way; notCompared then turns a job that ended
 * early into an exit status. Only past that check may a command read the report, from which it
 * picks its own output and status.
 */
#include "cli/sync_commands.h"

#include "cli/transfer_commands.h"
#include "transfer/upload_changes.h"

#include <optional>

namespace scanwright {

namespace {

// The report stays empty until the operation emits compared, so a job that stops earlier has none.
struct SyncJob {
    ChannelFileJob job;
    std::optional<SyncReport> report;
};

SyncJob runSync(const QString& command, const QString& path, const QCommandLineParser& parsed, CommandIo& io,
                const LinkTimings& timings, bool upload) {
    SyncJob sync;
    // The callbacks write into this function's local by reference, so the operation must be over
    // when runOnChannelFile returns.
    sync.job = runOnChannelFile(
        command, path, parsed, io, timings, !upload,
        [&sync, upload](RadioSession& session, Database& database) {
            TransferRequest request =
                upload ? uploadChanges(session, database) : compareWithRadio(session, database);
            // The cast is unchecked: both uploadChanges and compareWithRadio must give a
            // ChannelSync. Connecting before the request is handed back keeps the report from
            // being missed.
            QObject::connect(static_cast<ChannelSync*>(request.operation.get()), &ChannelSync::compared,
                             [&sync](const SyncReport& report) { sync.report = report; });
            return request;
        });
    return sync;
}

// The status of a job that did not end as it should, its message said.
int unfinished(const ChannelFileJob& job, CommandIo& io) {
    if (const std::optional<int> status = stoppedByRadio(job.outcome, job.stopped, io))
        return *status;
    // A cancelled job is no error, so its message goes without the program's name in front.
    io.err << (job.outcome.kind == Outcome::Kind::Cancelled ? QString() : QStringLiteral("scanwright: "))
           << job.outcome.text << Qt::endl;
    // A signal of 0 means none came; SIGTERM gives 128 + 15 = 143.
    return job.signal ? ExitInterrupted + job.signal : ExitFailure;
}

// The exit status of a job that stopped before the radio's channels were compared, its message said.
std::optional<int> notCompared(const SyncJob& sync, CommandIo& io) {
    // A status of 0 or more is already final; a negative one leaves the outcome to be judged here.
    if (sync.job.status >= 0)
        return sync.job.status;
    // The report is required even of a job that is done, because the callers dereference it
    // unchecked.
    if (sync.job.outcome.kind != Outcome::Kind::Done || !sync.report)
        return unfinished(sync.job, io);
    return std::nullopt;
}

} // namespace

QCommandLineOption changedOption() {
    return QCommandLineOption(QStringLiteral("changed"),
                              QStringLiteral("Only the channels the radio holds otherwise, read back."));
}

int compareCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    return compareCommand(arguments, parsed, io, LinkTimings{});
}

int uploadChangesCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    return uploadChangesCommand(arguments, parsed, io, LinkTimings{});
}

int compareCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                   const LinkTimings& timings) {
    const SyncJob sync = runSync(QStringLiteral("compare"), arguments.at(0), parsed, io, timings, false);
    if (const std::optional<int> status = notCompared(sync, io))
        return *status;
    // Differences go to out and the summary to err, so a script reads only the differences.
    for (const ChannelDifference& difference : sync.report->differences)
        io.out << differenceLine(difference) << '\n';
    io.out.flush();
    io.err << sync.job.outcome.text << Qt::endl;
    // The status follows countToSend, not whether lines were printed.
    return countToSend(sync.report->differences) == 0 ? ExitSuccess : ExitDiffers;
}

int uploadChangesCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                         const LinkTimings& timings) {
    const SyncJob sync = runSync(QStringLiteral("upload"), arguments.at(0), parsed, io, timings, true);
    if (const std::optional<int> status = notCompared(sync, io))
        return *status;
    // A finished job is not enough for success: one unconfirmed entry makes the command fail.
    if (sync.report->unconfirmed.isEmpty()) {
        io.err << sync.job.outcome.text << Qt::endl;
        return ExitSuccess;
    }
    io.err << "scanwright: " << sync.job.outcome.text << Qt::endl;
    return ExitFailure;
}

} // namespace scanwright
