#pragma once

#include "activity/activity_query.h"
#include "activity/transmission.h"

#include <QList>
#include <QWidget>

namespace scanwright {

// The colours the activity page draws with: one for each kind of transmission, and the scale of the
// heat map from no transmission to the busiest hour.
QColor kindColour(TransmissionKind kind);
QColor heatColour(double share); // 0..1

// Transmissions by hour of the day for the busiest channels (or talkgroups): a row each, a cell an
// hour, the busier the warmer.
class HeatMapChart : public QWidget {
    Q_OBJECT
public:
    explicit HeatMapChart(QWidget* parent = nullptr);
    void setRows(const QList<ActivityReader::HeatRow>& rows, const QString& title);
    const QList<ActivityReader::HeatRow>& rows() const { return heat; }
    QSize sizeHint() const override { return {640, 320}; }
    // Where the count of the row's hour is drawn, and what the tooltip at a point says of the hour there
    // ("012 Fire dispatch, 07:00 to 08:00: 846 transmissions"; "" off the cells).
    QRectF cellRect(int row, int hour) const;
    QString toolTipAt(const QPoint& point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    // Where the parts go at the widget's size and font.
    struct Layout {
        int top = 0;
        int left = 0;
        int labelWidth = 0;
        double cellWidth = 0;
        double cellHeight = 0;
        int busiest = 1;
        bool numbers = false; // every cell shows its count
    };
    Layout layout() const;

    QList<ActivityReader::HeatRow> heat;
    QString title;
};

// The last hour: a lane for each channel or talkgroup heard, a bar for each transmission, the one in
// progress running up to now.
class TimelineChart : public QWidget {
    Q_OBJECT
public:
    static constexpr qint64 SpanMs = 60 * 60 * 1000;

    explicit TimelineChart(QWidget* parent = nullptr);
    // Transmissions that ended in the hour up to `nowMs`, and the one in progress, if any.
    void setTransmissions(const QList<Transmission>& ended, const std::optional<Transmission>& inProgress,
                          qint64 nowMs);
    QSize sizeHint() const override { return {640, 240}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<Transmission> shown;
    qint64 endMs = 0;
    int inProgressIndex = -1;
};

// A lane's name: "012 Fire dispatch", "TG 000416 Police", "462.5925".
QString laneName(const Heard& heard);

} // namespace scanwright
