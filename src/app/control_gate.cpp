/*
 * Enables or rests the controls that carry roles whenever the line, the read-only state or a long
 * operation changes. Changes lead to apply(), which works out every such control afresh from the
 * current state, so the order in which reasons come and go does not matter.
 */
#include "app/control_gate.h"

#include "app/control_factory.h"
#include "radio/radio_session.h"

#include <QWidget>

namespace scanwright {

ControlGate::ControlGate(QWidget& window, RadioSession& session, QObject* parent)
    : QObject(parent)
    , window(window)
    , session(session) {
    // The controls are updated before lineHeldChanged goes out, so its listeners find them already
    // resting or working.
    connect(&session, &RadioSession::longOperationChanged, this, [this](bool held) {
        apply();
        emit lineHeldChanged(held);
    });
}

bool ControlGate::lineHeld() const {
    return session.isLongBusy();
}

void ControlGate::setLineClosed(const QString& why) {
    if (why == lineClosed)
        return;
    lineClosed = why;
    apply();
}

void ControlGate::setReadOnly(const QString& reason) {
    readOnly = reason;
    apply();
}

void ControlGate::apply() {
    static const char* const OwnTip = "scanwrightOwnToolTip";
    const bool held = lineHeld();
    const QString readOnlyTip = QStringLiteral("Read-only: %1").arg(readOnly);
    // The search goes through all levels, so controls inside frames and pages are found too.
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const ControlRoles roles = rolesOf(*control);
        if (!roles)
            continue;
        const bool writesFolder = roles.testFlag(ControlRole::WritesFolder) && isReadOnly();
        const bool waitsForLine =
            held && (roles.testAnyFlags(ControlRole::SendsToRadio | ControlRole::EditsLists));
        // With the line closed, SendsToRadio alone rests, but SendsToRadio with OpensLine stays
        // usable so that the line can be opened.
        const bool noLine = isLineClosed() && roles.testFlag(ControlRole::SendsToRadio) &&
                            !roles.testFlag(ControlRole::OpensLine);
        control->setEnabled(!writesFolder && !waitsForLine && !noLine);
        // The control's own tip is kept the first time another takes its place.
        const QString tip = writesFolder ? readOnlyTip : noLine ? lineClosed : QString();
        // A valid property means a borrowed tip is showing, even if the control's own was empty.
        const QVariant own = control->property(OwnTip);
        if (!tip.isEmpty()) {
            if (!own.isValid())
                control->setProperty(OwnTip, control->toolTip());
            control->setToolTip(tip);
        } else if (own.isValid()) {
            control->setToolTip(own.toString());
            control->setProperty(OwnTip, QVariant());
        }
    }
}

} // namespace scanwright
