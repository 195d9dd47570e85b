#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace scanwright {

class RadioSession;

// Decides which of the window's controls can be used now, from the roles each was given as its page
// was built (ControlRole): while a transfer holds the line, nothing else sends to the radio and the
// lists stay as the transfer reads or fills them; while the line is not open, nothing sends to the radio
// but what opens it; while the program has its folder read-only, nothing writes there. A resting control
// says why in its tool tip and gets its own back when it works again. A refusal made in code rather than by a
// resting control asks here too.
class ControlGate : public QObject {
    Q_OBJECT
public:
    ControlGate(QWidget& window, RadioSession& session, QObject* parent = nullptr);

    // A transfer holds the line or waits for it.
    bool lineHeld() const;

    // The radio's line is not open (`why` says so and what to do; "" once it is open): the controls that
    // send to the radio rest, and say why in their tool tips.
    void setLineClosed(const QString& why);
    bool isLineClosed() const { return !lineClosed.isEmpty(); }

    // Another program holds the data folder (`reason` says which); this one writes none of its files.
    void setReadOnly(const QString& reason);
    bool isReadOnly() const { return !readOnly.isEmpty(); }
    QString readOnlyReason() const { return readOnly; }

signals:
    // A transfer took the line or the last one gave it back.
    void lineHeldChanged(bool held);

private:
    void apply();

    QWidget& window;
    RadioSession& session;
    QString readOnly;
    QString lineClosed;
};

} // namespace scanwright
