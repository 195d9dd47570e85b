#pragma once

#include "rigctl/rig_protocol.h"

namespace scanwright {

class Scanner;

// The radio as the rig-control server sees it: the frequency the front panel's display shows, and
// tuning as Tune Frequency does it, through the radio session.
class ScannerRig : public RigRadio {
public:
    explicit ScannerRig(Scanner& scanner)
        : scanner(scanner) {}

    // The display shows the radio's 8-digit form right after tuning and the form with a point once the
    // status poll has read the radio; a talk group ID or an empty display is no frequency.
    std::optional<qint64> frequencyHz() const override;
    // Refused while the line is closed or a transfer or search holds it, as the window's Tune Frequency
    // rests then.
    RigError tune(qint64 hz) override;

private:
    Scanner& scanner;
};

} // namespace scanwright
