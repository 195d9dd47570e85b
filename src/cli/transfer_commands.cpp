#include "cli/transfer_commands.h"

#include "cli/stop_signals.h"
#include "cli/unloaded_lines.h"

#include "db/data_files.h"
#include "db/data_folder_lock.h"
#include "db/data_store.h"
#include "link/line_settings.h"
#include "link/qt_serial_port.h"
#include "radio/radio_session.h"
#include "transfer/channel_download.h"
#include "transfer/channel_reading.h"
#include "transfer/channel_upload.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QStorageInfo>

#include <algorithm>
#include <optional>

#include <unistd.h>

namespace scanwright {

namespace {

// Links leading to links, as far as the save follows them.
constexpr int MaxLinks = 32;

const QCommandLineOption portOption(QStringLiteral("port"),
                                    QStringLiteral("The serial port number of the radio's line."),
                                    QStringLiteral("N"));
const QCommandLineOption speedOption(QStringLiteral("speed"), QStringLiteral("The line's speed."),
                                     QStringLiteral("S"), QStringLiteral("9600"));

QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

RadioLine radioLine(const QCommandLineParser& parsed) {
    if (!parsed.isSet(portOption))
        return {{},
                QStringLiteral("the radio's serial port is missing: give it as --port N (1 for the first)")};
    bool ok = false;
    const int port = parsed.value(portOption).toInt(&ok);
    if (!ok || port < 1)
        return {{}, QStringLiteral("--port takes a serial port number from 1 up")};
    const std::optional<int> baud = radioSpeed(parsed.value(speedOption));
    if (!baud)
        return {{}, QStringLiteral("--speed takes 9600 or 19200")};
    return {{.port = port, .baud = *baud}, {}};
}

namespace {

int usageProblem(CommandIo& io, const QString& command, const QString& problem) {
    const QList<Command> known = commands();
    const auto entry = std::find_if(known.begin(), known.end(),
                                    [&command](const Command& each) { return each.name == command; });
    io.err << QStringLiteral("scanwright: %1.\nUsage: scanwright %2").arg(problem, entry->usage())
           << Qt::endl;
    return ExitUsage;
}

bool isTerminal(const QTextStream& stream) {
    const auto* file = qobject_cast<const QFile*>(stream.device());
    return file && file->handle() >= 0 && ::isatty(file->handle());
}

// Progress on the message stream: on a terminal one line that is written over as the work goes on,
// elsewhere (a log, a pipe) a line at every tenth of the work.
class ProgressLines {
public:
    explicit ProgressLines(QTextStream& err)
        : err(err)
        , terminal(isTerminal(err)) {}

    void show(int done, int total, const QString& text) {
        if (total <= 0)
            return;
        const int percent = static_cast<int>(qint64(done) * 100 / total);
        const QString line = QStringLiteral("%1 (%2 %)").arg(text).arg(percent);
        if (terminal) {
            if (percent == shownPercent)
                return;
            err << '\r' << line.leftJustified(width) << Qt::flush;
            width = qMax(width, int(line.size()));
            shownPercent = percent;
        } else if (percent >= nextLine) {
            err << line << Qt::endl;
            nextLine = (percent / 10 + 1) * 10;
        }
    }
    // Ends the line a terminal was shown, so that the next message starts on a line of its own.
    void end() {
        if (terminal && width > 0)
            err << Qt::endl;
        width = 0;
    }

private:
    QTextStream& err;
    const bool terminal;
    int shownPercent = -1; // on a terminal
    int width = 0;
    int nextLine = 10; // elsewhere
};

// One transfer run to its end on the radio's line, with progress, and stopped by Ctrl+C. `signal` is
// the number of the signal that stopped it, 0 when none did.
struct TransferEnd {
    Outcome outcome;
    QString stopped; // how far a lost line or a silent radio let it get
    int signal = 0;
};

// How Ctrl+C stops a transfer. A download keeps nothing of a run that was stopped, so it stops at once,
// also while it waits on a radio that does not answer; an upload finishes the channel in hand, so that
// the radio is not left with half of its commands.
enum class Stop { AtOnce, AfterChannelInHand };

TransferEnd runTransfer(RadioSession& session, std::unique_ptr<TransferOperation> operation, CommandIo& io,
                        Stop stop) {
    TransferEnd end;
    bool finished = false;
    QEventLoop loop;
    ProgressLines progress(io.err);
    QObject::connect(
        operation.get(), &Operation::progress, &loop,
        [&progress](int done, int total, const QString& text) { progress.show(done, total, text); });
    QObject::connect(operation.get(), &Operation::finished, &loop,
                     [&end, &finished, transfer = operation.get()](const Outcome& outcome) {
                         end.outcome = outcome;
                         end.stopped = transfer->stoppedText(outcome);
                         finished = true;
                     });
    // Queued: an operation that ends inside submit() would otherwise quit a loop not yet running.
    QObject::connect(operation.get(), &Operation::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    const QPointer<TransferOperation> running = operation.get();
    const StopSignals stopSignals([&end, &progress, &io, running, stop](int signal) {
        end.signal = signal;
        progress.end();
        if (!running)
            return;
        if (stop == Stop::AtOnce) {
            running->cancel();
            return;
        }
        const QString item = running->inHand();
        io.err << "Stopping after " << (item.isEmpty() ? QStringLiteral("the channel in hand") : item)
               << " (once more ends the program at once)..." << Qt::endl;
        running->stopAfterCurrent();
    });
    session.submit(std::move(operation));
    if (!finished)
        loop.exec();
    progress.end();
    // The session lets go of a finished operation from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return end;
}

int failed(CommandIo& io, const QString& message) {
    io.err << "scanwright: " << message << Qt::endl;
    return ExitFailure;
}

int interrupted(const TransferEnd& end) {
    return ExitInterrupted + end.signal;
}

// Why the file at `path` cannot be written, found the way the save writes it (a new file beside the
// one a link leads to, put in its place); empty when it can. Checked before the radio is asked anything,
// so that a long download does not end in a file that cannot be made.
QString writeProblem(const QString& path) {
    QFileInfo target(path);
    for (int links = 0; links < MaxLinks && target.isSymLink(); ++links)
        target.setFile(target.symLinkTarget());
    if (target.isSymLink())
        return QStringLiteral("it is a link that leads round in a loop, to no file");
    if (!target.exists() && QFileInfo(path).isSymLink())
        return QStringLiteral("it is a link to %1, which is not there").arg(shown(target.filePath()));
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists())
        return QStringLiteral("the folder %1 is not there").arg(shown(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 is a file, not a folder").arg(shown(folder.filePath()));
    if (target.isDir())
        return QStringLiteral("it is a folder, not a file");
    QSaveFile probe(path);
    if (!probe.open(QIODevice::WriteOnly))
        return probe.errorString();
    probe.cancelWriting();
    return {};
}

// The line opened for the job; a port that cannot be opened is said with its device and the reason, and
// with what to do about it: the hint the window gives (the group to join), or what to check.
bool openLine(RadioSession& session, const RadioLine& line, CommandIo& io) {
    if (session.open(line.settings))
        return true;
    const QString hint = session.openHint();
    failed(io,
           session.errorText() + QStringLiteral(". ") +
               (hint.isEmpty() ? QStringLiteral("Check that the radio's cable is plugged in, that no other "
                                                "program uses the port, and that --port names the radio's.")
                               : hint));
    return false;
}

} // namespace

std::optional<int> stoppedByRadio(const Outcome& outcome, const QString& stopped, CommandIo& io,
                                  const QString& after) {
    if (stopped.isEmpty())
        return std::nullopt;
    if (outcome.kind == Outcome::Kind::LineLost)
        io.err << "scanwright: " << outcome.text << Qt::endl;
    io.err << "scanwright: " << stopped << (after.isEmpty() ? QString() : u' ' + after) << Qt::endl;
    return ExitFailure;
}

QList<QCommandLineOption> radioLineOptions() {
    return {portOption, speedOption};
}

int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    return downloadCommand(arguments, parsed, io, LinkTimings{});
}

namespace {

// FILE.scb and the Bank.dat beside it, as the upload reads them; the exit status when they cannot be
// read, nothing when they were.
std::optional<int> loadChannelsAndBanks(const QString& path, Database& data, CommandIo& io) {
    data.layoutChannelGrid();
    data.layoutBankGrid();
    const LoadResult channels = loadChannelFile(path, data.channels, data.channelGrid);
    if (channels.state != LoadResult::State::Read) {
        QFile file(path);
        return failed(io,
                      file.open(QIODevice::ReadOnly)
                          ? QStringLiteral("%1 could not be read.").arg(shown(path))
                          : QStringLiteral("%1 could not be read: %2.").arg(shown(path), file.errorString()));
    }
    if (!channels.problem.isEmpty())
        io.err << channels.problem << Qt::endl;
    const QString bankPath = data.bankFilePath();
    if (QFileInfo::exists(bankPath)) {
        const LoadResult banks = loadBankFile(bankPath, data.banks, data.bankGrid);
        if (banks.state != LoadResult::State::Read)
            return failed(io, banks.problem.isEmpty()
                                  ? QStringLiteral("%1 could not be read.").arg(shown(bankPath))
                                  : banks.problem);
    }
    return std::nullopt;
}

} // namespace

int uploadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io) {
    return uploadCommand(arguments, parsed, io, LinkTimings{});
}

qint64 diskFreeSpace(const QString& folder) {
    const QStorageInfo disk(folder);
    return disk.isValid() ? disk.bytesAvailable() : -1;
}

int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                    const LinkTimings& timings) {
    return downloadCommand(arguments, parsed, io, timings, diskFreeSpace);
}

int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                    const LinkTimings& timings, const FreeSpace& freeSpace) {
    const RadioLine line = radioLine(parsed);
    if (!line.problem.isEmpty())
        return usageProblem(io, QStringLiteral("download"), line.problem);
    const QString path = arguments.at(0);
    if (const QString problem = writeProblem(path); !problem.isEmpty())
        return failed(io, QStringLiteral("%1 could not be written: %2. Nothing was asked of the radio.")
                              .arg(shown(path), problem));
    // No other Scanwright may save this folder's channel file while the download fills it.
    DataFolderLock lock(QFileInfo(path).absolutePath());
    if (!lock.tryLock())
        return failed(io, lock.problem() + QStringLiteral(" %1 is unchanged.").arg(shown(path)));

    // What the file holds besides what the radio reports stays: it is read first, and a file that is
    // there but cannot be read stops the job before the radio is asked anything.
    Database data(QFileInfo(path).absolutePath());
    data.layoutChannelGrid();
    if (QFileInfo::exists(path)) {
        const LoadResult load = loadChannelFile(path, data.channels, data.channelGrid);
        if (load.state != LoadResult::State::Read)
            return failed(io, load.problem.isEmpty()
                                  ? QStringLiteral("%1 could not be read.").arg(shown(path))
                                  : load.problem);
        if (const QString refusal = unloadedLinesRefusal(load, path, QStringLiteral("download"));
            !refusal.isEmpty()) {
            if (!parsed.isSet(dropUnloadedOption()))
                return failed(io, refusal + QStringLiteral(" Nothing was asked of the radio."));
            tellUnloadedLines(io.err, load, path);
        }
    } else {
        data.resetChannelTable();
    }
    // The new file is written beside the old one before it takes its place.
    const QString folder = QFileInfo(path).absolutePath();
    const qint64 room = freeSpace(folder);
    const qint64 needed = std::max(2 * QFileInfo(path).size(), LeastRoomForDownload);
    if (room >= 0 && room < needed)
        return failed(io,
                      QStringLiteral("%1 could not be written: the disk of %2 has %3 free, and the download "
                                     "needs at least %4. Nothing was asked of the radio.")
                          .arg(shown(path), shown(folder), sizeText(room), sizeText(needed)));
    RadioSession session(std::make_unique<QtSerialPort>(), timings);
    session.setAudience(Audience::CommandLine);
    if (!openLine(session, line, io))
        return ExitFailure;
    TransferRequest request = downloadChannels(session, data);
    const TransferEnd end = runTransfer(session, std::move(request.operation), io, Stop::AtOnce);

    switch (end.outcome.kind) {
    case Outcome::Kind::Done:
        if (const SaveResult save = saveChannelFile(path, data.channels); !save.ok)
            return failed(io, save.error + QStringLiteral(" The file is as it was before."));
        io.err << QStringLiteral("Read all %1 channels from the radio into %2.")
                      .arg(ChannelDownload::Channels)
                      .arg(shown(path))
               << Qt::endl;
        return ExitSuccess;
    case Outcome::Kind::Cancelled:
        io.err << QStringLiteral("Download stopped after %1 of %2 channels; %3 is as it was.")
                      .arg(end.outcome.done)
                      .arg(ChannelDownload::Channels)
                      .arg(shown(path))
               << Qt::endl;
        return end.signal ? interrupted(end) : ExitFailure;
    case Outcome::Kind::TimedOut:
    case Outcome::Kind::LineLost:
        break;
    }
    return *stoppedByRadio(end.outcome, end.stopped, io, QStringLiteral("%1 is as it was.").arg(shown(path)));
}

int uploadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                  const LinkTimings& timings) {
    const RadioLine line = radioLine(parsed);
    if (!line.problem.isEmpty())
        return usageProblem(io, QStringLiteral("upload"), line.problem);
    const QString path = arguments.at(0);

    // The trunk setup of a trunked channel's bank comes from the bank file beside the channel file, as
    // the program keeps them in one folder; without one, trunked channels go without it.
    Database data(QFileInfo(path).absolutePath());
    if (const std::optional<int> status = loadChannelsAndBanks(path, data, io))
        return *status;

    RadioSession session(std::make_unique<QtSerialPort>(), timings);
    session.setAudience(Audience::CommandLine);
    TransferRequest request = uploadChannels(session, data);
    if (!request.operation)
        return failed(io, request.refusal);
    if (!openLine(session, line, io))
        return ExitFailure;
    const TransferEnd end = runTransfer(session, std::move(request.operation), io, Stop::AfterChannelInHand);

    switch (end.outcome.kind) {
    case Outcome::Kind::Done:
        io.err << end.outcome.text << Qt::endl;
        return ExitSuccess;
    case Outcome::Kind::Cancelled:
        io.err << end.outcome.text << Qt::endl;
        return end.signal ? interrupted(end) : ExitFailure;
    case Outcome::Kind::TimedOut:
    case Outcome::Kind::LineLost:
        break;
    }
    return *stoppedByRadio(end.outcome, end.stopped, io);
}

ChannelFileJob runOnChannelFile(const QString& command, const QString& path, const QCommandLineParser& parsed,
                                CommandIo& io, const LinkTimings& timings, bool stopAtOnce,
                                const MakeTransfer& make) {
    const RadioLine line = radioLine(parsed);
    if (!line.problem.isEmpty())
        return {usageProblem(io, command, line.problem), {}, 0, {}};
    Database data(QFileInfo(path).absolutePath());
    if (const std::optional<int> status = loadChannelsAndBanks(path, data, io))
        return {*status, {}, 0, {}};
    RadioSession session(std::make_unique<QtSerialPort>(), timings);
    session.setAudience(Audience::CommandLine);
    TransferRequest request = make(session, data);
    if (!request.operation)
        return {failed(io, request.refusal), {}, 0, {}};
    if (!openLine(session, line, io))
        return {ExitFailure, {}, 0, {}};
    const TransferEnd end = runTransfer(session, std::move(request.operation), io,
                                        stopAtOnce ? Stop::AtOnce : Stop::AfterChannelInHand);
    return {-1, end.outcome, end.signal, end.stopped};
}

} // namespace scanwright
