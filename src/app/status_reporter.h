#pragma once

#include "app/list_report.h"

#include <QObject>
#include <QString>

class QStatusBar;

namespace scanwright {

// How the window tells the user what happened: a line in the status bar for what went as asked or
// was refused for a reason the user can mend at once, a message for what failed and left something
// to check. Every binder reports through the one reporter, so every message lasts as long.
class StatusReporter : public QObject {
    Q_OBJECT
public:
    // How long a message stays in the status bar: long enough to be read.
    static constexpr int MessageMs = 8000;

    explicit StatusReporter(QStatusBar& bar, QObject* parent = nullptr);

    // Said in the status bar for MessageMs; "" takes away what was said before (an edit that went
    // through clears the refusal of the one before).
    void say(const QString& text);
    // Stays in the status bar until something else is said: what holds for as long as the program
    // runs (read-only) or until the user acts (the line lost).
    void keep(const QString& text);
    // Something failed that the user should hear about, in a message.
    void warn(const QString& text);
    // The same with lists that may be long (the rows an import could not use).
    void warnWithList(const QString& text, const QList<ReportSection>& sections);

signals:
    void problem(const QString& text);
    void problemWithList(const QString& text, const QList<ReportSection>& sections);

private:
    QStatusBar& bar;
};

} // namespace scanwright
