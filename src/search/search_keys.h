#pragma once

#include "link/commands.h"

#include <QString>

#include <initializer_list>

namespace scanwright {

class Scanner;

// Presses the radio's keys in order once the line is free, then shows `mode` in the display's mode
// field: the searches' hold, resume and step buttons.
void pressSearchKeys(Scanner& scanner, std::initializer_list<Key> keys, const QString& mode);

} // namespace scanwright
