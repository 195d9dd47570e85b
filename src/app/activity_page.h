#pragma once

#include "activity/activity_counter.h"
#include "activity/activity_query.h"

#include <QTimer>
#include <QWidget>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QTableWidget;
class QTabWidget;

namespace scanwright {

class ActivityAlerts;
class ActivityRecorder;
class ActivityTableModel;
class HeatMapChart;
class TimelineChart;
class Scanner;
class StatusReporter;

// The Activity page: what the radio heard, newest first, read from the activity log as the table
// scrolls; the transmission in progress above it; filters; and beside it the busiest channels and
// talkgroups, the heat map of hours and the timeline of the last hour, each exportable as PNG.
// A double click goes to the row's channel (Goto) or tunes its frequency.
class ActivityPage : public QWidget {
    Q_OBJECT
public:
    explicit ActivityPage(QWidget* parent = nullptr);
    ~ActivityPage() override;

    // Reads the log of `directory` and follows the recorder from now on.
    void bind(const QString& directory, ActivityRecorder& recorder, ActivityAlerts& alerts, Scanner& scanner,
              StatusReporter& status);

    // The filter the controls give now.
    ActivityFilter filter() const;
    // Reads everything again: the table, the summary and the charts. The list, the summary and the heat map
    // are read on a thread of their own and shown when they are read; what was shown before stays until then.
    void refresh();
    // Whether the list, the summary or the heat map shown are still to be replaced by what the counter's
    // thread reads.
    bool isReading() const {
        return recount.isActive() || (counter && (counter->isCounting() || counter->isListing()));
    }

    QLabel* nowLabel;
    QLineEdit* textField;
    QLineEdit* channelField;
    QComboBox* bankChoice;
    QLineEdit* talkgroupField;
    QComboBox* rangeChoice;
    QTableView* activityTable;
    ActivityTableModel* model;
    QTabWidget* sideTabs;
    QTableWidget* busiestTable;
    HeatMapChart* heatMap;
    QComboBox* heatMapChoice;
    TimelineChart* timeline;
    QPushButton* saveHeatMapButton;
    QPushButton* saveTimelineButton;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createFilters();
    QWidget* createSide();
    void showInProgress();
    void transmissionEnded();
    void refreshSummary();
    void showCounts(const ActivityCounts& counts);
    void refreshTimeline();
    void goToRow(int row);
    void savePicture(QWidget* chart, const QString& name);
    void offerAlert(const QPoint& at);

    std::unique_ptr<ActivityReader> reader;
    ActivityCounter* counter = nullptr; // a child: its thread ends before the page is gone
    ActivityRecorder* recorder = nullptr;
    ActivityAlerts* alerts = nullptr;
    Scanner* scanner = nullptr;
    StatusReporter* status = nullptr;
    QTimer filterDelay;
    QTimer timelineTick;
    QTimer recount;             // transmissions that end together are counted once
    bool summaryBehind = false; // transmissions ended while the page was hidden
    bool fitColumns = false;    // the columns are fitted to the next rows read
};

} // namespace scanwright
