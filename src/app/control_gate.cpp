#include "app/control_gate.h"

#include "app/control_factory.h"
#include "radio/radio_session.h"

#include <QWidget>

namespace scanwright {

ControlGate::ControlGate(QWidget& window, RadioSession& session, QObject* parent)
    : QObject(parent)
    , window(window)
    , session(session) {
    connect(&session, &RadioSession::longOperationChanged, this, [this](bool held) {
        apply();
        emit lineHeldChanged(held);
    });
}

bool ControlGate::lineHeld() const {
    return session.isLongBusy();
}

void ControlGate::setReadOnly(const QString& reason) {
    readOnly = reason;
    apply();
}

void ControlGate::apply() {
    const bool held = lineHeld();
    const QString readOnlyTip = QStringLiteral("Read-only: %1").arg(readOnly);
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const ControlRoles roles = rolesOf(*control);
        if (!roles)
            continue;
        const bool writesFolder = roles.testFlag(ControlRole::WritesFolder) && isReadOnly();
        const bool waitsForLine =
            held && (roles.testAnyFlags(ControlRole::SendsToRadio | ControlRole::EditsLists));
        control->setEnabled(!writesFolder && !waitsForLine);
        if (writesFolder)
            control->setToolTip(readOnlyTip);
    }
}

} // namespace scanwright
