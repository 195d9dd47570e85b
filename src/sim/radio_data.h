#pragma once

#include "sim/simulated_radio.h"

#include <QString>

namespace scanwright {

// Fills the radio's memory from a folder of the program's data files: the channels of
// Pro2052.scb (frequency, trunk and delay flags, each record at the channel its number names)
// and the trunk types of the banks in Bank.dat, when there is one. False, with the reason in
// plain words, when the folder or its Pro2052.scb cannot be read; the radio is then unchanged.
bool loadRadioData(const QString& directory, SimulatedRadio& radio, QString* error);

} // namespace scanwright
