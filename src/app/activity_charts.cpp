/*
 * Paints the two activity charts and supplies the colours and names they share. Each widget keeps
 * a copy of the data its setter was given, and the setter asks for a repaint. The heat map derives
 * its geometry afresh from the data, size and font through layout(), which painting, cellRect()
 * and toolTipAt() all use, so a tooltip matches the cell drawn under the pointer. The timeline
 * works out its lanes inside paintEvent(), grouping transmissions by the text laneName() returns.
 * Neither chart reads the clock: the timeline's right edge is the nowMs of its last
 * setTransmissions() call.
 */
#include "app/activity_charts.h"

#include <QDateTime>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace scanwright {

namespace {

constexpr int Margin = 12;
const QColor Ink(0x33, 0x3a, 0x45);
const QColor Faint(0x8a, 0x93, 0xa0);
const QColor Grid(0xe3, 0xe7, 0xec);
const QColor Paper(0xfb, 0xfc, 0xfd);

// Puts the painter back to regular weight before returning. Both paintEvents take their font
// metrics from the painter right after this call, so a font left bold would throw off their row
// heights and the eliding of labels.
void drawTitle(QPainter& painter, const QRect& area, const QString& text) {
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Ink);
    painter.drawText(area.adjusted(Margin, 6, -Margin, 0), Qt::AlignLeft | Qt::AlignTop, text);
    font.setBold(false);
    painter.setFont(font);
}

void drawEmpty(QPainter& painter, const QRect& area, const QString& text) {
    painter.setPen(Faint);
    painter.drawText(area, Qt::AlignCenter, text);
}

} // namespace

// The switch has no default label, so a compiler that warns about unhandled enumerators can point
// here when a kind is added. Ink answers for a value outside the enumerators.
QColor kindColour(TransmissionKind kind) {
    switch (kind) {
    case TransmissionKind::Channel:
        return {0x2f, 0x6f, 0xb3};
    case TransmissionKind::Talkgroup:
        return {0xe0, 0x7a, 0x1f};
    case TransmissionKind::SearchHit:
        return {0x2e, 0x9e, 0x6a};
    }
    return Ink;
}

// From a pale blue through teal and yellow to a deep orange: readable on white, and busy hours stand out.
QColor heatColour(double share) {
    static const QColor stops[] = {{0xee, 0xf4, 0xfa}, {0x9e, 0xcb, 0xe0}, {0x3f, 0xa3, 0x9a},
                                   {0xf2, 0xc9, 0x4c}, {0xe0, 0x6a, 0x1f}, {0xa8, 0x32, 0x1d}};
    constexpr int last = static_cast<int>(std::size(stops)) - 1;
    // The share becomes a position along the five gaps between the six stops: 0.5 gives 2.5, which
    // is halfway from teal to yellow. Shares outside 0..1 take the nearest end colour.
    const double at = std::clamp(share, 0.0, 1.0) * last;
    // Held to last - 1 so that low + 1 stays a valid index: a share of 1.0 gives position 5, low 4
    // and t 1, which is exactly the last stop.
    const int low = std::min(static_cast<int>(at), last - 1);
    const double t = at - low;
    const QColor& a = stops[low];
    const QColor& b = stops[low + 1];
    return QColor::fromRgbF(static_cast<float>(a.redF() + (b.redF() - a.redF()) * t),
                            static_cast<float>(a.greenF() + (b.greenF() - a.greenF()) * t),
                            static_cast<float>(a.blueF() + (b.blueF() - a.blueF()) * t));
}

// The timeline uses this text as the key of a lane as well as its label, so two sources that yield
// the same text share a lane, and a changed description starts another. Channel 12 is padded to
// "012". A search hit without a frequency falls back to the ID it was found by.
QString laneName(const Heard& heard) {
    switch (heard.kind) {
    case TransmissionKind::Channel: {
        const QString number = QStringLiteral("%1").arg(heard.channel, 3, 10, QLatin1Char('0'));
        return heard.description.isEmpty() ? number : number + u' ' + heard.description;
    }
    case TransmissionKind::Talkgroup:
        return QStringLiteral("TG ") + heard.talkgroup +
               (heard.service.isEmpty() ? QString() : u' ' + heard.service);
    case TransmissionKind::SearchHit:
        return heard.frequencyHz > 0 ? frequencyText(heard.frequencyHz) : heard.talkgroup;
    }
    return {};
}

HeatMapChart::HeatMapChart(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(320, 160);
}

void HeatMapChart::setRows(const QList<ActivityReader::HeatRow>& rows, const QString& chartTitle) {
    heat = rows;
    title = chartTitle;
    update();
}

namespace {

// "846", "2.2k", "12k": a count short enough for a cell.
QString shortCount(int count) {
    return count < 1000 ? QString::number(count)
                        : QString::number(count / 1000.0, 'f', count < 10000 ? 1 : 0) + u'k';
}

} // namespace

// Nothing is cached, so a resize or a font change needs no bookkeeping. Cell sizes can come out
// zero or negative in a small widget; callers have to check them before dividing by them or
// drawing with them.
HeatMapChart::Layout HeatMapChart::layout() const {
    const QFontMetrics metrics(font());
    Layout at;
    at.top = Margin + metrics.height() * 2 + 4;
    for (const ActivityReader::HeatRow& row : heat)
        at.labelWidth = std::max(at.labelWidth, metrics.horizontalAdvance(row.label));
    // Long labels may take a third of the width at most, and the 8 is the gap before the cells. At
    // a width of 640 with a 300 pixel label this gives 213 + 8 = 221, so left is 233 and a cell is
    // (640 - 233 - 12) / 24, about 16.5 wide.
    at.labelWidth = std::min(at.labelWidth, width() / 3) + 8;
    at.left = Margin + at.labelWidth;
    const int legendHeight = metrics.height() + 10;
    at.cellWidth = (width() - at.left - Margin) / 24.0;
    // The height left after the title, hour labels and legend is shared among the rows. The cap of
    // 28 keeps a few rows from stretching over the whole widget, and the empty case avoids a
    // division by zero.
    at.cellHeight =
        heat.isEmpty()
            ? 0.0
            : std::min(28.0, (height() - at.top - Margin - legendHeight) / static_cast<double>(heat.size()));
    for (const ActivityReader::HeatRow& row : heat)
        at.busiest = std::max(at.busiest, *std::max_element(row.counts.begin(), row.counts.end()));
    // Every count or none: a map where only the quiet hours carry numbers reads as if the busy ones had
    // none. The exact count of any hour is in its tooltip.
    at.numbers = at.cellWidth >= metrics.horizontalAdvance(shortCount(at.busiest)) + 6 &&
                 at.cellHeight >= metrics.height();
    return at;
}

// The cell is drawn one pixel in on every side, which leaves a two pixel gap between neighbours.
// toolTipAt() works on the full grid, so the gaps answer with a tooltip too.
QRectF HeatMapChart::cellRect(int row, int hour) const {
    const Layout at = layout();
    return {at.left + hour * at.cellWidth + 1, at.top + row * at.cellHeight + 1, at.cellWidth - 2,
            at.cellHeight - 2};
}

QString HeatMapChart::toolTipAt(const QPoint& point) const {
    // Points left of or above the grid have to be turned away before the divisions below: a cast
    // to int truncates toward zero, so a point just outside would otherwise count as hour 0 or row
    // 0.
    const Layout at = layout();
    if (heat.isEmpty() || at.cellWidth <= 0 || at.cellHeight <= 0 || point.x() < at.left ||
        point.y() < at.top)
        return {};
    // With left at 120 and cells 21 wide, x = 272 gives 152 / 21 = 7.2, hour 7, shown as "07:00 to
    // 08:00". Hour 23 wraps to "23:00 to 00:00".
    const int hour = static_cast<int>((point.x() - at.left) / at.cellWidth);
    const qsizetype row = static_cast<qsizetype>((point.y() - at.top) / at.cellHeight);
    if (hour >= 24 || row >= heat.size())
        return {};
    const int count = heat[row].counts[static_cast<std::size_t>(hour)];
    const QString hours = QStringLiteral("%1:00 to %2:00")
                              .arg(hour, 2, 10, QLatin1Char('0'))
                              .arg((hour + 1) % 24, 2, 10, QLatin1Char('0'));
    const QString times = count == 1 ? tr("1 transmission") : tr("%1 transmissions").arg(count);
    return QStringLiteral("%1, %2: %3").arg(heat[row].label, hours, times);
}

bool HeatMapChart::event(QEvent* event) {
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = toolTipAt(help->pos());
    if (text.isEmpty()) {
        // Off the cells, a tooltip still showing from an earlier cell is taken down, and the
        // ignored event may go on to the parent widget.
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), text, this);
    }
    return true;
}

void HeatMapChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Paper);
    drawTitle(painter, rect(), title);
    const QFontMetrics metrics(painter.font());
    const Layout at = layout();
    // Tested before the cell size, because layout() gives an empty map a cell height of 0 and the
    // user would be told to enlarge the window instead.
    if (heat.isEmpty()) {
        drawEmpty(painter, rect().adjusted(0, at.top, 0, 0), tr("Nothing heard in this range yet."));
        return;
    }
    if (at.cellWidth < 4 || at.cellHeight < 4) {
        drawEmpty(painter, rect(), tr("Make the window larger to see the heat map."));
        return;
    }

    painter.setPen(Faint);
    for (int hour = 0; hour < 24; hour += 3)
        painter.drawText(QRectF(at.left + hour * at.cellWidth, at.top - metrics.height() - 2,
                                at.cellWidth * 3, metrics.height()),
                         Qt::AlignLeft | Qt::AlignBottom,
                         QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    for (qsizetype r = 0; r < heat.size(); ++r) {
        const ActivityReader::HeatRow& row = heat[r];
        const double y = at.top + r * at.cellHeight;
        painter.setPen(Ink);
        painter.drawText(QRectF(Margin, y, at.labelWidth - 8, at.cellHeight),
                         Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(row.label, Qt::ElideRight, at.labelWidth - 8));
        for (int hour = 0; hour < 24; ++hour) {
            const int count = row.counts[static_cast<std::size_t>(hour)];
            const QRectF cell = cellRect(static_cast<int>(r), hour);
            // The square root lifts small counts, and 0.12 keeps a single transmission apart from
            // none. With a busiest hour of 100, a count of 25 gives 0.12 + 0.88 * 0.5 = 0.56. The
            // divisor can't be zero, since Layout::busiest starts at 1.
            const double share = count == 0 ? 0.0 : 0.12 + 0.88 * std::sqrt(double(count) / at.busiest);
            const QColor colour = heatColour(share);
            painter.setPen(Qt::NoPen);
            painter.setBrush(colour);
            painter.drawRoundedRect(cell, 3, 3);
            if (count > 0 && at.numbers) {
                // Light figures on the dark colours only: the yellow is light however busy it stands for.
                const double luminance =
                    0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
                // The yellow stop comes to about 0.79 and the teal to 0.55, so both take Ink; the
                // orange after them comes to 0.49 and takes white.
                painter.setPen(luminance < 0.5 ? Qt::white : Ink);
                painter.drawText(cell, Qt::AlignCenter, shortCount(count));
            }
        }
    }
    // The scale, from none to the busiest hour.
    const double legendTop = at.top + heat.size() * at.cellHeight + 8;
    const double legendWidth = std::min(160.0, at.cellWidth * 6);
    // Dividing by 39 lets the last of the 40 steps reach the full colour. The extra half pixel of
    // width overlaps the next step, so no seams show between them.
    for (int step = 0; step < 40; ++step) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(heatColour(step / 39.0));
        painter.drawRect(QRectF(at.left + legendWidth * step / 40, legendTop, legendWidth / 40 + 0.5, 8));
    }
    painter.setPen(Faint);
    const double legendTextWidth = width() - at.left - legendWidth - 6 - Margin;
    painter.drawText(
        QRectF(at.left + legendWidth + 6, legendTop - 4, legendTextWidth, metrics.height()), Qt::AlignLeft,
        metrics.elidedText(tr("0 to %1 transmissions an hour of the day, local time").arg(at.busiest),
                           Qt::ElideRight, static_cast<int>(legendTextWidth)));
}

TimelineChart::TimelineChart(QWidget* parent)
    : QWidget(parent) {
    setMinimumSize(320, 140);
}

void TimelineChart::setTransmissions(const QList<Transmission>& ended,
                                     const std::optional<Transmission>& inProgress, qint64 nowMs) {
    shown = ended;
    inProgressIndex = -1;
    if (inProgress) {
        Transmission running = *inProgress;
        // The end of a transmission in progress is when it was last reported; moving it to now
        // makes its bar reach the right edge.
        running.endMs = nowMs;
        inProgressIndex = static_cast<int>(shown.size());
        shown << running;
    }
    endMs = nowMs;
    update();
}

void TimelineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Paper);
    drawTitle(painter, rect(), tr("The last hour"));
    const QFontMetrics metrics(painter.font());
    const int top = Margin + metrics.height() + 10;
    const int axisHeight = metrics.height() + 8;
    if (shown.isEmpty()) {
        drawEmpty(painter, rect().adjusted(0, top, 0, -axisHeight), tr("Nothing heard in the last hour."));
        return;
    }
    // One lane per channel or talkgroup, the busiest at the top; as many as there is room for.
    QHash<QString, int> heardCount;
    for (const Transmission& t : shown)
        ++heardCount[laneName(t.heard)];
    QStringList lanes = heardCount.keys();
    // QHash returns its keys in no fixed order, so ties are settled by name; otherwise lanes with
    // equal counts could trade places between repaints.
    std::sort(lanes.begin(), lanes.end(), [&heardCount](const QString& a, const QString& b) {
        return heardCount[a] != heardCount[b] ? heardCount[a] > heardCount[b] : a < b;
    });
    const int laneHeight = std::max(metrics.height() + 6, 18);
    const int room = std::max(1, (height() - top - axisHeight - Margin) / laneHeight);
    if (lanes.size() > room)
        lanes.resize(room);
    int labelWidth = 0;
    for (const QString& lane : lanes)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(lane));
    labelWidth = std::min(labelWidth, width() / 3) + 10;
    const double left = Margin + labelWidth;
    const double span = width() - left - Margin;
    // Kept as a double so that the division in xOf is not an integer one, which would put every
    // point at one end. The clamp makes a transmission that began before the hour start at the
    // left edge.
    const double startMs = endMs - SpanMs;
    auto xOf = [&](qint64 ms) { return left + span * std::clamp((ms - startMs) / SpanMs, 0.0, 1.0); };
    const double bottom = top + std::max<qsizetype>(lanes.size(), 1) * laneHeight;

    // Ten-minute grid lines with their times below.
    const qint64 tenMinutes = 10 * 60 * 1000;
    // Starts at the last whole ten minutes and steps back. With an end at 14:37 the lines fall at
    // 14:30, 14:20 and so on to 13:40; a tick exactly on the left edge is left out.
    for (qint64 tick = (endMs / tenMinutes) * tenMinutes; tick > startMs; tick -= tenMinutes) {
        const double x = xOf(tick);
        painter.setPen(QPen(Grid, 1));
        painter.drawLine(QPointF(x, top), QPointF(x, bottom));
        painter.setPen(Faint);
        painter.drawText(QRectF(x - 40, bottom + 4, 80, metrics.height()), Qt::AlignHCenter,
                         QDateTime::fromMSecsSinceEpoch(tick).toString(QStringLiteral("HH:mm")));
    }
    for (qsizetype lane = 0; lane < lanes.size(); ++lane) {
        const double y = top + lane * laneHeight;
        if (lane % 2 == 1)
            painter.fillRect(QRectF(left, y, span, laneHeight), QColor(0xf2, 0xf4, 0xf7));
        painter.setPen(Ink);
        painter.drawText(QRectF(Margin, y, labelWidth - 10, laneHeight), Qt::AlignRight | Qt::AlignVCenter,
                         metrics.elidedText(lanes[lane], Qt::ElideRight, labelWidth - 10));
    }
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const Transmission& t = shown[i];
        // Lanes cut for lack of room are no longer in the list, so indexOf() gives -1 and their
        // transmissions are not drawn.
        const qsizetype lane = lanes.indexOf(laneName(t.heard));
        if (lane < 0)
            continue;
        const double x0 = xOf(t.startMs);
        // At least three pixels wide: on a 600 pixel span a two second transmission would cover
        // only a third of a pixel.
        const double x1 = std::max(xOf(t.endMs), x0 + 3);
        const QRectF bar(x0, top + lane * laneHeight + 3, x1 - x0, laneHeight - 6);
        QColor colour = kindColour(t.heard.kind);
        if (i == inProgressIndex)
            colour = colour.lighter(135);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawRoundedRect(bar, 2, 2);
    }
    painter.setPen(QPen(Faint, 1));
    painter.drawLine(QPointF(left, bottom), QPointF(left + span, bottom));
}

} // namespace scanwright
