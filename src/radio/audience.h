#pragma once

#include <QString>

namespace scanwright {

// Who reads a message: the window names its controls and menus ("Upload Changes", "the SetUp page"); the
// command line names its commands and options instead (`upload --changed`, `--port`), never a window
// control.
enum class Audience { Window, CommandLine };

// The name the reader knows a thing by: `window` in the window, `commandLine` on the command line.
inline QString named(Audience audience, const QString& window, const QString& commandLine) {
    return audience == Audience::Window ? window : commandLine;
}

} // namespace scanwright
