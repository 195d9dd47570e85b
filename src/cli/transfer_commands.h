#pragma once

#include "cli/command_line.h"
#include "link/line_settings.h"
#include "link/link_timings.h"
#include "transfer/transfer_operation.h"

#include <functional>
#include <optional>

namespace scanwright {

class Database;

// The radio's serial line for download and upload: --port N (required) and --speed S (9600 or 19200).
QList<QCommandLineOption> radioLineOptions();

// The port and speed the options give, or the complaint for the usage message.
struct RadioLine {
    LineSettings settings;
    QString problem;
};
RadioLine radioLine(const QCommandLineParser& parsed);

// download --port N [--speed S] FILE.scb: the radio's 1000 channels into a channel file. The file is
// read first when it is there, so that call signs, descriptions and the extra fields stay; it is
// replaced only when every channel has been read.
int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// upload --port N [--speed S] FILE.scb: the channels of a channel file into the radio, trunked ones with
// the trunk setup of their bank from the Bank.dat beside the file, when there is one.
int uploadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// The room left, in bytes, on the disk that holds `folder`; negative when it cannot be told.
using FreeSpace = std::function<qint64(const QString& folder)>;
qint64 diskFreeSpace(const QString& folder);

// The download stops before the radio is asked anything when the disk of FILE.scb has less room than
// twice the file as it is now, or less than this.
constexpr qint64 LeastRoomForDownload = 1024 * 1024;

// The same, with the line's timings given (tests shrink them), and with the disk's room as `freeSpace`
// tells.
int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                    const LinkTimings& timings);
int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                    const LinkTimings& timings, const FreeSpace& freeSpace);
int uploadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                  const LinkTimings& timings);

} // namespace scanwright

namespace scanwright {

// For the commands that compare the channel list with the radio (sync_commands.cpp).
//
// A job on FILE.scb and the Bank.dat beside it, read as upload reads them, run on the line that
// --port and --speed name, with progress on the message stream and Ctrl+C (or SIGTERM) asking it to
// stop: at once, or after the channel in hand.
struct ChannelFileJob {
    int status = -1; // when the job ended before the radio was asked anything, its exit status
    Outcome outcome;
    int signal = 0;  // the signal that stopped it, 0 when none did
    QString stopped; // how far a lost line or a silent radio let it get, as the transfer says it
};

// A job that a lost line or a silent radio stopped, said on the message stream: the lost line's own words,
// then how far the job got (`stopped`, as the transfer says it) and `after` (which file is as it was),
// when given. Its exit status (ExitFailure); nothing for another outcome.
std::optional<int> stoppedByRadio(const Outcome& outcome, const QString& stopped, CommandIo& io,
                                  const QString& after = {});
using MakeTransfer = std::function<TransferRequest(RadioSession& session, Database& database)>;
ChannelFileJob runOnChannelFile(const QString& command, const QString& path, const QCommandLineParser& parsed,
                                CommandIo& io, const LinkTimings& timings, bool stopAtOnce,
                                const MakeTransfer& make);

} // namespace scanwright
