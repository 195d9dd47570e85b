/*
 * Builds the page's widgets in the constructor and leaves them empty until bind() hands over the
 * log directory, the recorder and the other partners. A changed filter ends in refresh(), which
 * gives the table model a new filter and asks the counter for a summary; the answer arrives later
 * by signal in showCounts(). The timeline takes a shorter path: it is read from the reader on the
 * spot, without the page's filters. An ended transmission reads the table again at once, while
 * summary and charts wait if the page is hidden.
 */
#include "app/activity_page.h"

#include "activity/activity_recorder.h"
#include "app/activity_alerts.h"
#include "app/activity_charts.h"
#include "app/activity_table_model.h"
#include "app/status_reporter.h"
#include "radio/radio_session.h"
#include "radio/scanner.h"
#include "radio/tuning.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace scanwright {

namespace {

constexpr int BusiestRows = 15;
constexpr int HeatMapRows = 12;
constexpr int FilterDelayMs = 250;
constexpr int TimelineTickMs = 10000;
// The LL carries 64-bit arithmetic into every range below: 30 days is already 2,592,000,000 ms,
// more than a 32-bit int holds.
constexpr qint64 HourMs = 60LL * 60 * 1000;
constexpr qint64 DayMs = 24 * HourMs;

// The ranges the page offers, in the order of its choice list: how far back, 0 for everything.
const struct {
    // A plain literal here; it goes through tr() when the choice list is filled. filter() uses the
    // list's index to look up the entry, so the list must be filled in this same order.
    const char* name;
    qint64 backMs;
} Ranges[] = {
    {"Last hour", HourMs},        {"Last 24 hours", DayMs},       {"Last 7 days", 7 * DayMs},
    {"Last 30 days", 30 * DayMs}, {"Last 365 days", 365 * DayMs}, {"Everything", 0},
};

QLineEdit* filterField(const QString& name, const QString& placeholder, const QString& spoken, int width) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(spoken);
    // A width of 0 leaves the field free to grow with its layout, as the text field does.
    if (width > 0)
        field->setFixedWidth(width);
    return field;
}

// Both buttons carry the same caption, so the spoken name is what tells them apart for a screen
// reader.
QPushButton* saveButton(const QString& name, const QString& spoken) {
    auto* button = new QPushButton(QObject::tr("Save as PNG..."));
    button->setObjectName(name);
    button->setAccessibleName(spoken);
    return button;
}

// A chart with its controls above it: a choice on the left (when there is one), Save on the right.
QWidget* chartPage(QWidget* chart, QWidget* choice, QPushButton* save) {
    // Made without a parent: the tab widget takes it over in addTab(), and the layout makes the
    // chart and controls its children.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    auto* buttons = new QHBoxLayout;
    if (choice)
        buttons->addWidget(choice);
    buttons->addStretch(1);
    buttons->addWidget(save);
    layout->addLayout(buttons);
    layout->addWidget(chart, 1);
    return page;
}

} // namespace

ActivityPage::ActivityPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("activityPage"));
    nowLabel = new QLabel(tr("Nothing on the air."));
    nowLabel->setObjectName(QStringLiteral("activityNow"));
    nowLabel->setAccessibleName(tr("On the air now"));
    // The label shows names of what was heard. Left to detect the format, it would draw text that
    // looks like markup as rich text.
    nowLabel->setTextFormat(Qt::PlainText);
    nowLabel->setStyleSheet(
        QStringLiteral("QLabel { padding: 3px 6px; border-radius: 3px; background: #eef2f6; }"));

    // The model has no source yet and so reports no columns; the first show() from refresh() gives
    // it one.
    model = new ActivityTableModel(this);
    activityTable = new QTableView;
    activityTable->setObjectName(QStringLiteral("activityTable"));
    activityTable->setAccessibleName(tr("Transmissions heard, newest first"));
    activityTable->setModel(model);
    activityTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    activityTable->setSelectionMode(QAbstractItemView::SingleSelection);
    activityTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    activityTable->setAlternatingRowColors(true);
    activityTable->setWordWrap(false);
    activityTable->verticalHeader()->hide();
    activityTable->verticalHeader()->setDefaultSectionSize(activityTable->fontMetrics().height() + 6);
    activityTable->horizontalHeader()->setStretchLastSection(true);
    activityTable->horizontalHeader()->setHighlightSections(false);
    activityTable->setToolTip(tr("Double-click a row to go to its channel or tune its frequency."));
    // Without this policy the table does not emit customContextMenuRequested, and offerAlert()
    // would never run.
    activityTable->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(activityTable, &QTableView::customContextMenuRequested, this, &ActivityPage::offerAlert);
    connect(activityTable, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { goToRow(index.row()); });

    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName(QStringLiteral("activitySplitter"));
    auto* tableSide = new QWidget;
    auto* tableLayout = new QVBoxLayout(tableSide);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(nowLabel);
    tableLayout->addWidget(activityTable);
    splitter->addWidget(tableSide);
    splitter->addWidget(createSide());
    // The factors share out later changes of the window's width; setSizes() below only gives the
    // starting proportion.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    // The list takes three fifths of the width, the summary and charts the rest.
    splitter->setSizes({600, 400});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(createFilters());
    layout->addWidget(splitter, 1);

    // Each keystroke starts the delay again, so three digits typed 100 ms apart lead to one
    // refresh(), 250 ms after the last.
    filterDelay.setSingleShot(true);
    filterDelay.setInterval(FilterDelayMs);
    connect(&filterDelay, &QTimer::timeout, this, &ActivityPage::refresh);
    recount.setSingleShot(true);
    // An interval of 0 fires when control is back in the event loop, after the signals now being
    // handled, so a burst of ended transmissions starts one count.
    recount.setInterval(0);
    connect(&recount, &QTimer::timeout, this, &ActivityPage::refreshSummary);
    // The last hour moves on even when nothing is heard, so the chart is redrawn on a tick. A
    // hidden page skips the read.
    timelineTick.setInterval(TimelineTickMs);
    connect(&timelineTick, &QTimer::timeout, this, [this] {
        if (isVisible())
            refreshTimeline();
    });
}

ActivityPage::~ActivityPage() = default;

QWidget* ActivityPage::createFilters() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    textField = filterField(QStringLiteral("activityFilterText"), tr("Find a description, service or ID"),
                            tr("Find text"), 0);
    channelField = filterField(QStringLiteral("activityFilterChannel"), tr("Channel"), tr("Channel"), 70);
    talkgroupField =
        filterField(QStringLiteral("activityFilterTalkgroup"), tr("Talkgroup"), tr("Talkgroup"), 90);
    bankChoice = new QComboBox;
    bankChoice->setObjectName(QStringLiteral("activityFilterBank"));
    bankChoice->setAccessibleName(tr("Bank"));
    // The item's data, not its position, is what filter() reads; 0 stands for no limit to a bank.
    bankChoice->addItem(tr("All banks"), 0);
    for (int bank = 1; bank <= 20; ++bank)
        bankChoice->addItem(tr("Bank %1").arg(bank), bank);
    rangeChoice = new QComboBox;
    rangeChoice->setObjectName(QStringLiteral("activityRange"));
    rangeChoice->setAccessibleName(tr("Time range"));
    for (const auto& range : Ranges)
        rangeChoice->addItem(tr(range.name));
    // Starts on "Last 24 hours". Set before the signal is connected below, so it does not call
    // refresh() on a page still being built.
    rangeChoice->setCurrentIndex(1);
    row->addWidget(textField, 1);
    row->addWidget(channelField);
    row->addWidget(bankChoice);
    row->addWidget(talkgroupField);
    row->addWidget(rangeChoice);
    // The empty overload picks start() without arguments, which drops the signal's text and
    // restarts a delay that is already running.
    for (QLineEdit* field : {textField, channelField, talkgroupField})
        connect(field, &QLineEdit::textChanged, &filterDelay, qOverload<>(&QTimer::start));
    // A choice is made in one step, so it refreshes at once, without the delay typing needs.
    for (QComboBox* choice : {bankChoice, rangeChoice})
        connect(choice, &QComboBox::currentIndexChanged, this, &ActivityPage::refresh);
    return bar;
}

QWidget* ActivityPage::createSide() {
    sideTabs = new QTabWidget;
    sideTabs->setObjectName(QStringLiteral("activityCharts"));
    sideTabs->setAccessibleName(tr("Summary and charts"));
    sideTabs->setDocumentMode(true);

    busiestTable = new QTableWidget(0, 4);
    busiestTable->setObjectName(QStringLiteral("activityBusiest"));
    busiestTable->setAccessibleName(tr("Busiest channels and talkgroups"));
    busiestTable->setHorizontalHeaderLabels({tr("Heard"), tr("Name"), tr("Times"), tr("Air time")});
    busiestTable->verticalHeader()->hide();
    busiestTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    busiestTable->setSelectionMode(QAbstractItemView::NoSelection);
    busiestTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    busiestTable->verticalHeader()->setDefaultSectionSize(busiestTable->fontMetrics().height() + 6);
    sideTabs->addTab(busiestTable, tr("Busiest"));

    heatMap = new HeatMapChart;
    heatMap->setObjectName(QStringLiteral("activityHeatMap"));
    heatMap->setAccessibleName(tr("Heat map of transmissions by hour of day"));
    heatMapChoice = new QComboBox;
    heatMapChoice->setObjectName(QStringLiteral("activityHeatMapBy"));
    heatMapChoice->setAccessibleName(tr("Heat map by"));
    heatMapChoice->addItems({tr("By channel"), tr("By talkgroup")});
    // A count holds heat map rows of one sort, channels or talkgroups, so switching needs a new
    // count rather than a redraw.
    connect(heatMapChoice, &QComboBox::currentIndexChanged, this, &ActivityPage::refreshSummary);
    saveHeatMapButton = saveButton(QStringLiteral("activitySaveHeatMap"), tr("Save the heat map as PNG"));
    connect(saveHeatMapButton, &QPushButton::clicked, this,
            [this] { savePicture(heatMap, QStringLiteral("heat-map.png")); });
    QWidget* heatPage = chartPage(heatMap, heatMapChoice, saveHeatMapButton);
    sideTabs->addTab(heatPage, tr("Heat map"));

    timeline = new TimelineChart;
    timeline->setObjectName(QStringLiteral("activityTimeline"));
    timeline->setAccessibleName(tr("Timeline of the last hour"));
    saveTimelineButton = saveButton(QStringLiteral("activitySaveTimeline"), tr("Save the timeline as PNG"));
    connect(saveTimelineButton, &QPushButton::clicked, this,
            [this] { savePicture(timeline, QStringLiteral("last-hour.png")); });
    QWidget* timelinePage = chartPage(timeline, nullptr, saveTimelineButton);
    sideTabs->addTab(timelinePage, tr("Last hour"));
    // Runs for a change to whichever tab, so the timeline is current when it is turned to instead
    // of waiting for the next tick.
    connect(sideTabs, &QTabWidget::currentChanged, this, [this] { refreshTimeline(); });
    return sideTabs;
}

// Keeps pointers to the partners without owning them, so they must outlive the page's use of them.
// To be called once: each call makes a counter and adds its own connections.
void ActivityPage::bind(const QString& directory, ActivityRecorder& activity, ActivityAlerts& alerting,
                        Scanner& radio, StatusReporter& reporter) {
    recorder = &activity;
    alerts = &alerting;
    scanner = &radio;
    status = &reporter;
    reader = std::make_unique<ActivityReader>(directory);
    counter = new ActivityCounter(directory, this);
    connect(counter, &ActivityCounter::counted, this, &ActivityPage::showCounts);
    // The columns fit the first rows of a filter; rows that join them later leave the widths alone.
    connect(model, &QAbstractItemModel::modelReset, this, [this] {
        // transmissionEnded() resets the model too, but without setting the flag, so widths the
        // user has dragged survive new transmissions.
        if (!fitColumns)
            return;
        fitColumns = false;
        // Name is left out because it is the last column, which the header stretches over the
        // remaining width.
        for (int column : {ActivityTableModel::Start, ActivityTableModel::Length, ActivityTableModel::Kind,
                           ActivityTableModel::Channel, ActivityTableModel::Bank,
                           ActivityTableModel::Frequency, ActivityTableModel::Talkgroup})
            activityTable->resizeColumnToContents(column);
    });
    connect(recorder, &ActivityRecorder::inProgressChanged, this, &ActivityPage::showInProgress);
    connect(recorder, &ActivityRecorder::ended, this, &ActivityPage::transmissionEnded);
    timelineTick.start();
    refresh();
    // The signal reports only changes from here on; this call shows a transmission that was
    // already under way.
    showInProgress();
}

ActivityFilter ActivityPage::filter() const {
    ActivityFilter shown;
    shown.text = textField->text().trimmed();
    bool ok = false;
    // Text that is no whole number leaves the channel unset, so a blank field does not limit the
    // list; "007" is read as 7.
    const int channel = channelField->text().trimmed().toInt(&ok);
    if (ok)
        shown.channel = channel;
    if (const int bank = bankChoice->currentData().toInt(); bank > 0)
        shown.bank = bank;
    shown.talkgroup = talkgroupField->text().trimmed();
    const int range = rangeChoice->currentIndex();
    // Worked out from the clock at each call: "Last hour" gives now minus 3,600,000, while
    // "Everything" leaves the start unset. The table keeps this moment until the next refresh(),
    // whereas each count gets a new one. The index test also covers -1, a list with nothing
    // chosen.
    if (range >= 0 && range < static_cast<int>(std::size(Ranges)) && Ranges[range].backMs > 0)
        shown.sinceMs = QDateTime::currentMSecsSinceEpoch() - Ranges[range].backMs;
    return shown;
}

void ActivityPage::refresh() {
    // The log is made by the first transmission: until then the reader found no file.
    if (reader && !reader->exists())
        reader = std::make_unique<ActivityReader>(reader->directory());
    if (!reader || !reader->exists())
        return;
    // Raised before the rows are asked for, so that the reset they bring finds it set.
    fitColumns = true;
    model->show(*counter, filter());
    refreshSummary();
    refreshTimeline();
}

void ActivityPage::transmissionEnded() {
    // The first transmission may have just created the log. The model then has no source and its
    // own refresh() would do nothing, so the full refresh() opens the reader and connects it.
    if (!reader || !reader->exists()) {
        refresh();
        return;
    }
    // Done for a hidden page too; it reads just the first page of rows again.
    model->refresh();
    // The summary and the charts count the whole range again: only for a page on the screen; a hidden
    // one counts once it is shown.
    if (!isVisible()) {
        summaryBehind = true;
        return;
    }
    // Goes through the timer rather than straight to refreshSummary(), so that transmissions
    // ending together share one count.
    recount.start();
    refreshTimeline();
}

void ActivityPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!summaryBehind)
        return;
    // Missed transmissions are made up for by one count, however many there were.
    summaryBehind = false;
    refreshSummary();
    refreshTimeline();
}

void ActivityPage::refreshSummary() {
    if (!counter || !reader || !reader->exists())
        return;
    // The count asked for here takes in whatever was waiting, so both the mark and a pending
    // recount are dropped; otherwise the same range would be counted twice.
    summaryBehind = false;
    recount.stop();
    // Returns without a result: the counter emits counted when done, and showCounts() fills the
    // widgets.
    counter->count({.filter = filter(),
                    .heatByTalkgroup = heatMapChoice->currentIndex() == 1,
                    .busiestRows = BusiestRows,
                    .heatRows = HeatMapRows});
}

void ActivityPage::showCounts(const ActivityCounts& counts) {
    const QList<ActivityReader::Busiest>& busiest = counts.busiest;
    busiestTable->setRowCount(static_cast<int>(busiest.size()));
    for (int row = 0; row < busiest.size(); ++row) {
        const ActivityReader::Busiest& b = busiest[row];
        // Channel numbers are padded to three digits, so channel 7 reads "Ch. 007".
        const QString heard = b.kind == TransmissionKind::Talkgroup
                                  ? QStringLiteral("TG ") + b.talkgroup
                                  : QStringLiteral("Ch. %1").arg(b.channel, 3, 10, QLatin1Char('0'));
        const QStringList cells{heard, b.name, QString::number(b.count), durationText(b.airMs)};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // Columns 2 and 3 hold the count and the air time, aligned right so that their sizes
            // compare at a glance.
            if (column >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == 0)
                item->setForeground(kindColour(b.kind));
            // The table takes ownership of the item and deletes the one it replaces, so repeated
            // counts do not pile up items.
            busiestTable->setItem(row, column, item);
        }
    }
    busiestTable->resizeColumnToContents(0);
    // Every change of the range asks for a count of its own, and only the newest is shown: the range
    // chosen now is the one counted.
    const QString range = rangeChoice->currentText().toLower();
    // The title follows the request that was counted, not the choice box, so it names the kind of
    // rows in hand.
    heatMap->setRows(counts.heat, counts.request.heatByTalkgroup
                                      ? tr("Talkgroups by hour of day, %1").arg(range)
                                      : tr("Channels by hour of day, %1").arg(range));
}

void ActivityPage::refreshTimeline() {
    if (!recorder)
        return;
    // One reading of the clock serves both the query and the chart, so the rows read start where
    // the drawn span starts.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    QList<Transmission> lastHour;
    // Without a log the chart still gets the transmission in progress, over an empty hour.
    if (reader && reader->exists())
        lastHour = reader->list({.sinceMs = now - TimelineChart::SpanMs});
    timeline->setTransmissions(lastHour, recorder->inProgress(), now);
}

void ActivityPage::showInProgress() {
    // Needs the recorder, so it may run only after bind() has set it; the first call and the
    // connection are both made there.
    const std::optional<Transmission>& now = recorder->inProgress();
    if (!now) {
        nowLabel->setText(tr("Nothing on the air."));
        return;
    }
    const Heard& heard = now->heard;
    // Both values go in with one arg() call, so a "%1" inside a name is not taken for a
    // placeholder.
    QString text = tr("On the air since %1: %2")
                       .arg(QDateTime::fromMSecsSinceEpoch(now->startMs).toString(QStringLiteral("HH:mm:ss")),
                            laneName(heard));
    if (heard.frequencyHz > 0 && heard.kind == TransmissionKind::Channel)
        text += QStringLiteral(" (%1 MHz)").arg(frequencyText(heard.frequencyHz));
    nowLabel->setText(text);
}

void ActivityPage::goToRow(int row) {
    if (!scanner || row < 0 || row >= model->rowCount())
        return;
    // Asked before anything is sent: during a long transfer the double click only leaves a
    // message.
    if (scanner->session().isLongBusy()) {
        status->say(tr("The radio is busy with a transfer: try again once it has ended."));
        return;
    }
    const Heard heard = model->heardAt(row);
    TuningResult result;
    // The channel number wins over the frequency when a row has both; tuning by frequency is for
    // rows without a channel.
    if (heard.channel > 0)
        result = gotoChannel(*scanner, QString::number(heard.channel));
    else if (heard.frequencyHz > 0)
        result = tuneFrequency(*scanner, frequencyText(heard.frequencyHz));
    else {
        status->say(tr("A talkgroup has no channel or frequency to go to."));
        return;
    }
    // A command that was sent says nothing here; only a refusal is reported.
    if (!result.sent)
        status->say(result.message);
}

// The row's channel or talkgroup marked "alert", or no longer.
void ActivityPage::offerAlert(const QPoint& at) {
    const QModelIndex index = activityTable->indexAt(at);
    if (!alerts || !index.isValid())
        return;
    // A copy, which matters because the menu below runs its own event loop: the model may be reset
    // while it is open, and the row may then hold something else.
    const Heard heard = model->heardAt(index.row());
    // A row that is no talkgroup and has no channel number gives nothing to hang an alert on, so
    // no menu opens.
    if (heard.kind != TransmissionKind::Talkgroup && heard.channel <= 0)
        return;
    QMenu menu(this);
    QAction* alert = menu.addAction(
        heard.kind == TransmissionKind::Talkgroup
            ? tr("Alert when talkgroup %1 is heard").arg(heard.talkgroup)
            : tr("Alert when channel %1 is heard").arg(heard.channel, 3, 10, QLatin1Char('0')));
    alert->setObjectName(QStringLiteral("actionActivityAlert"));
    alert->setCheckable(true);
    alert->setChecked(alerts->isAlert(heard));
    // Choosing a checkable action flips it first, so isChecked() is already the new state: a
    // ticked channel 12 comes back unticked and its alert is removed. A dismissed menu returns
    // null and changes nothing. The position is relative to the viewport, not the table, whose
    // header would shift it.
    if (menu.exec(activityTable->viewport()->mapToGlobal(at)) == alert)
        alerts->setAlert(heard, alert->isChecked());
}

void ActivityPage::savePicture(QWidget* chart, const QString& name) {
    const QString path =
        QFileDialog::getSaveFileName(this, tr("Save as PNG"), name, tr("PNG pictures (*.png)"));
    // The path is empty when the dialog was cancelled.
    if (path.isEmpty())
        return;
    // grab() draws the chart at its present size on screen, so a larger window gives a larger
    // picture. The format is given outright and does not depend on the file's extension.
    if (chart->grab().save(path, "PNG"))
        status->say(tr("Saved %1.").arg(QDir::toNativeSeparators(path)));
    else
        status->warn(tr("The picture could not be saved as %1.").arg(QDir::toNativeSeparators(path)));
}

} // namespace scanwright
