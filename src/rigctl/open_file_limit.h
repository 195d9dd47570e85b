#pragma once

#include <QtGlobal>

namespace scanwright {

// Many systems start a program with room for 1024 open descriptors while allowing far more. The
// program's files, dialogs, serial line and rig-control clients all need them, so the start raises
// the soft limit to the hard one, up to `ceiling`; a limit already higher stays. Returns the soft limit
// in force afterwards.
quint64 raiseOpenFileLimit(quint64 ceiling = 65536);

} // namespace scanwright
