/*
 * Moves and resizes a container's controls as it grows past its design size, driven by an event
 * filter on its resize events. give() records a control's rectangle at the time of the call, and
 * apply() works from that record, not from the current place, so rounding does not build up over
 * many resizes.
 */
#include "app/stretch_rules.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace scanwright {

namespace {

// The room left between the controls and the edges of a container that has no size of its own yet.
constexpr int EdgeMargin = 4;

int share(double part, int gain) {
    return static_cast<int>(std::lround(part * gain));
}

} // namespace

StretchRules::StretchRules(QWidget* container, QSize design)
    : QObject(container)
    , container(container)
    , design(design) {
    container->setMinimumSize(design);
    container->installEventFilter(this);
}

QSize StretchRules::extentOf(const QWidget* container) {
    const QRect extent = container->childrenRect();
    return {extent.right() + 1 + EdgeMargin, extent.bottom() + 1 + EdgeMargin};
}

void StretchRules::give(QWidget* control, Give give) {
    rules.push_back({control, control->geometry(), give});
}

bool StretchRules::eventFilter(QObject* watched, QEvent* event) {
    if (watched == container && event->type() == QEvent::Resize)
        apply();
    return QObject::eventFilter(watched, event);
}

void StretchRules::apply() {
    const int wider = std::max(0, container->width() - design.width());
    const int taller = std::max(0, container->height() - design.height());
    for (const Rule& rule : rules) {
        // The QPointer turns null when the control is deleted, and its rule is then passed over.
        if (!rule.control)
            continue;
        const QRect& place = rule.place;
        // With a design width of 400 and a container 500 wide, the gain is 100: a share of 0.5
        // moves an edge by 50.
        const int left = place.left() + share(rule.give.left, wider);
        const int top = place.top() + share(rule.give.top, taller);
        const int right = place.right() + share(rule.give.right, wider);
        const int bottom = place.bottom() + share(rule.give.bottom, taller);
        rule.control->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
}

} // namespace scanwright
