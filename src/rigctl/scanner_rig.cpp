#include "rigctl/scanner_rig.h"

#include "exchange/radio_frequency.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "radio/tuning.h"

namespace scanwright {

std::optional<qint64> ScannerRig::frequencyHz() const {
    const QString shown = scanner.display().frequency.trimmed();
    if (const std::optional<qint64> hz = radioFormToHz(shown))
        return hz;
    if (!shown.contains(u'.'))
        return std::nullopt;
    return megahertzToHz(shown);
}

RigError ScannerRig::tune(qint64 hz) {
    RadioSession& session = scanner.session();
    if (!session.isOpen())
        return RigIoError;
    if (session.isLongBusy())
        return RigRejected;
    return tuneRadioFrequency(scanner, radioForm(hz)).sent ? RigOk : RigInvalidParameter;
}

} // namespace scanwright
