#pragma once

#include "cli/command_line.h"
#include "link/link_timings.h"

namespace scanwright {

// compare's status when the radio holds other channels than the file would upload.
constexpr int ExitDiffers = 3;

// upload's --changed.
QCommandLineOption changedOption();

// compare --port N [--speed S] FILE.scb: reads the radio's channels and prints on `out` one line per
// channel where the radio and a full upload of FILE.scb differ, each beginning with the channel number.
// Exit status 0 when the radio holds what the upload would write, ExitDiffers when it does not, 1
// when the job failed. FILE.scb is only read.
int compareCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// upload --changed --port N [--speed S] FILE.scb: compares as compare does, sends only the channels
// that differ, each as upload sends it, and reads them back. Exit status 0 when the radio holds every
// channel sent as sent, 1 otherwise, with the channels it does not hold named. FILE.scb is only read.
int uploadChangesCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// The same, with the line's timings given (tests shrink them).
int compareCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                   const LinkTimings& timings);
int uploadChangesCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                         const LinkTimings& timings);

} // namespace scanwright
