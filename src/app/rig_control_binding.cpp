#include "app/main_controller.h"
#include "rigctl/rig_control_server.h"
#include "rigctl/rig_control_settings.h"
#include "rigctl/scanner_rig.h"

#include <QCheckBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

namespace scanwright {

void MainController::bindRigControl() {
    MainWindow& w = *mainWindow;
    // The page shows the stored setting at once; the server starts with the program (startRigControl).
    const RigControlSettings stored = ownSettings.rigControl;
    rigRadio = std::make_unique<ScannerRig>(radio);
    rigServer =
        std::make_unique<RigControlServer>(*rigRadio, RigControlLimits{.maxClients = stored.maxClients});
    w.rigControlBox->setChecked(stored.enabled);
    w.rigControlPortBox->setValue(stored.port);
    w.rigControlState->setText(stored.enabled ? QString() : QStringLiteral("Rig control is off."));

    // A change on the page takes effect at once and is kept for the next start.
    // The number of clients is set in the file alone, and kept as it is.
    const auto changed = [this, &w, maxClients = stored.maxClients] {
        const RigControlSettings chosen{w.rigControlBox->isChecked(),
                                        static_cast<quint16>(w.rigControlPortBox->value()), maxClients};
        applyRigControl(chosen.enabled, chosen.port);
        ownSettings.rigControl = chosen;
        storeProgramSettings();
    };
    connect(w.rigControlBox, &QCheckBox::toggled, this, changed);
    connect(w.rigControlPortBox, &QSpinBox::valueChanged, this, changed);
}

void MainController::startRigControl() {
    const MainWindow& w = *mainWindow;
    if (w.rigControlBox->isChecked() && !rigServer->isListening())
        applyRigControl(true, static_cast<quint16>(w.rigControlPortBox->value()));
}

void MainController::allowRigControlForThisRun(quint16 port) {
    applyRigControl(true, port);
}

void MainController::applyRigControl(bool enabled, quint16 port) {
    MainWindow& w = *mainWindow;
    if (!enabled)
        rigServer->close();
    const bool listening = enabled && rigServer->listen(port);
    {
        const QSignalBlocker boxQuiet(w.rigControlBox);
        const QSignalBlocker portQuiet(w.rigControlPortBox);
        w.rigControlBox->setChecked(enabled);
        // Port 0 asks for any free port: the page shows the one the system gave.
        w.rigControlPortBox->setValue(listening ? rigServer->port() : port);
    }
    if (!enabled) {
        w.rigControlState->setText(QStringLiteral("Rig control is off."));
    } else if (listening) {
        w.rigControlState->setText(QStringLiteral("Listening on 127.0.0.1 port %1.").arg(rigServer->port()));
    } else {
        w.rigControlState->setText(QStringLiteral("Not listening: port %1 cannot be had.").arg(port));
        emit problem(rigServer->errorText() + QStringLiteral(" Choose another port on the SetUp page."));
    }
}

} // namespace scanwright
