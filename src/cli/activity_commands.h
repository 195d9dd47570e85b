#pragma once

#include "cli/command_line.h"
#include "link/link_timings.h"

#include <optional>

namespace scanwright {

// activity [--data DIR] [--since TIME] [--until TIME] [--channel N] [--talkgroup ID] [--csv]: the
// activity log of a data folder, oldest first, as a table or as CSV with a header. Reads only: it
// needs no lock and works while the window or a monitor writes.
QList<QCommandLineOption> activityOptions();
int activityCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);

// monitor --port N [--speed S] [--data DIR]: the radio's activity logged without a window, one line
// per transmission as it ends, until SIGTERM (status 0) or Ctrl+C (130). A lost line ends the
// transmission in progress and is opened again, with the opening of the start, once its device is back.
QList<QCommandLineOption> monitorOptions();
int monitorCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io);
int monitorCommand(const QStringList& arguments, const QCommandLineParser& parsed, CommandIo& io,
                   const LinkTimings& timings);

// A time as the options take it, in UTC milliseconds: "2026-12-14", "2026-12-14 18:30",
// "2026-12-14T18:30:05" (local time), the same ending in "Z" (UTC), or a time that long before
// `nowMs`: "90m", "24h", "7d". Nothing for anything else.
std::optional<qint64> activityTime(const QString& text, qint64 nowMs);

} // namespace scanwright
