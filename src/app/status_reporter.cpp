/*
 * Puts short messages into the status bar it was given, for a limited time or until replaced, and
 * passes failures on as signals, leaving their display to whoever is connected.
 */
#include "app/status_reporter.h"

#include <QStatusBar>

namespace scanwright {

StatusReporter::StatusReporter(QStatusBar& bar, QObject* parent)
    : QObject(parent)
    , bar(bar) {}

void StatusReporter::say(const QString& text) {
    if (text.isEmpty())
        bar.clearMessage();
    else
        bar.showMessage(text, MessageMs);
}

void StatusReporter::keep(const QString& text) {
    bar.showMessage(text);
}

void StatusReporter::warn(const QString& text) {
    emit problem(text);
}

void StatusReporter::warnWithList(const QString& text, const QList<ReportSection>& sections) {
    emit problemWithList(text, sections);
}

} // namespace scanwright
