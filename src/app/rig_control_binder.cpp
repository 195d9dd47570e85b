/*
 * Ties the rig-control box and port field on the page to the server other programs connect to. The
 * constructor shows the stored setting and builds the server without listening. After that start,
 * listenForThisRun and a change on the page all go through apply, which opens or closes the server
 * and writes the outcome back to the page. Only a change on the page is also handed on to be
 * stored.
 */
#include "app/rig_control_binder.h"

#include "app/settings_binder.h"
#include "app/status_reporter.h"
#include "rigctl/rig_control_server.h"
#include "rigctl/rig_control_settings.h"
#include "rigctl/scanner_rig.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace scanwright {

RigControlBinder::RigControlBinder(RigControlArea area, Scanner& radio, SettingsBinder& settings,
                                   StatusReporter& status)
    : area(area)
    , status(status) {
    // The page shows the stored setting at once; the server starts with the program (start).
    const RigControlSettings stored = settings.programSettings().rigControl;
    // The rig is made first because the server is built on it; the order of the members in the
    // class destroys the server before the rig.
    rigRadio = std::make_unique<ScannerRig>(radio);
    rigServer =
        std::make_unique<RigControlServer>(*rigRadio, RigControlLimits{.maxClients = stored.maxClients});
    area.rigControlBox->setChecked(stored.enabled);
    area.rigControlPortBox->setValue(stored.port);
    area.rigControlState->setText(stored.enabled ? QString() : QStringLiteral("Rig control is off."));

    // The number of clients is set in the file alone, and kept as it is.
    const auto changed = [this, &settings, maxClients = stored.maxClients] {
        // Read before apply runs, so a chosen port 0 is stored as 0 and not as the port the system
        // gave. this->area is the member; the constructor's parameter of that name is gone by
        // then.
        const RigControlSettings chosen{this->area.rigControlBox->isChecked(),
                                        static_cast<quint16>(this->area.rigControlPortBox->value()),
                                        maxClients};
        apply(chosen.enabled, chosen.port);
        settings.keepRigControl(chosen);
    };
    connect(area.rigControlBox, &QCheckBox::toggled, this, changed);
    connect(area.rigControlPortBox, &QSpinBox::valueChanged, this, changed);
}

void RigControlBinder::setCarrierDetector(std::function<bool()> detector) {
    rigRadio->setCarrierDetector(std::move(detector));
}

RigControlBinder::~RigControlBinder() = default;

void RigControlBinder::start() {
    // A server that listenForThisRun has already opened keeps its port.
    if (area.rigControlBox->isChecked() && !rigServer->isListening())
        apply(true, static_cast<quint16>(area.rigControlPortBox->value()));
}

void RigControlBinder::listenForThisRun(quint16 port) {
    apply(true, port);
}

void RigControlBinder::apply(bool enabled, quint16 port) {
    if (!enabled)
        rigServer->close();
    const bool listening = enabled && rigServer->listen(port);
    {
        // Unblocked, these writes would run the page's change handler, which would call apply
        // again and store a port meant for this run only.
        const QSignalBlocker boxQuiet(area.rigControlBox);
        const QSignalBlocker portQuiet(area.rigControlPortBox);
        area.rigControlBox->setChecked(enabled);
        // Port 0 asks for any free port: the page shows the one the system gave.
        area.rigControlPortBox->setValue(listening ? rigServer->port() : port);
    }
    if (!enabled) {
        area.rigControlState->setText(QStringLiteral("Rig control is off."));
    } else if (listening) {
        area.rigControlState->setText(
            QStringLiteral("Listening on 127.0.0.1 port %1.").arg(rigServer->port()));
    } else {
        // The box stays ticked, so choosing another port tries again at once.
        area.rigControlState->setText(QStringLiteral("Not listening: port %1 cannot be had.").arg(port));
        status.warn(rigServer->errorText() + QStringLiteral(" Choose another port on the SetUp page."));
    }
}

} // namespace scanwright
