#pragma once

#include "cli/command_line.h"
#include "link/link_timings.h"

namespace scanwright {

// The radio's serial line for download and upload: --port N (required) and --speed S (9600 or 19200).
QList<QCommandLineOption> radioLineOptions();

// download --port N [--speed S] FILE.scb: the radio's 1000 channels into a channel file. The file is
// read first when it is there, so that call signs, descriptions and the extra fields stay; it is
// replaced only when every channel has been read.
int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// upload --port N [--speed S] FILE.scb: the channels of a channel file into the radio, trunked ones with
// the trunk setup of their bank from the Bank.dat beside the file, when there is one.
int uploadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// The same, with the line's timings given (tests shrink them).
int downloadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                    const LinkTimings& timings);
int uploadCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                  const LinkTimings& timings);

} // namespace scanwright
