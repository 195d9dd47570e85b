#include "app/caption_button.h"
#include "app/find_bar.h"
#include "app/front_panel.h"
#include "app/main_window.h"
#include "app/radio_key.h"
#include "app/stretch_rules.h"
#include "app/twips.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <algorithm>
#include <cmath>

namespace scanwright {

namespace {

// The gap between the front panel and the tab pages, and the margin below the tab pages.
constexpr int PanelGap = fromTwips(225);
constexpr int BottomMargin = fromTwips(120);
// The front panel takes at most this share of the area's height; the lists below get the rest.
constexpr double PanelHeightShare = 0.4;

// Controls closer than this in height start on the same line of the keyboard's way through a page.
constexpr int SameLine = 12;

bool takesTabStop(const QWidget* widget) {
    return (widget->focusPolicy() & Qt::TabFocus) && !qobject_cast<const RadioKey*>(widget);
}

// The controls of a frame come at the place of its first control.
int lineTop(const QWidget* widget) {
    if (qobject_cast<const QGroupBox*>(widget)) {
        int top = widget->height();
        for (const QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (takesTabStop(child))
                top = std::min(top, child->y());
        return widget->y() + top;
    }
    return widget->y();
}

// The controls of the container in reading order: line by line from the top, each line from the
// left; a frame's controls in their own reading order at the frame's place.
void appendInReadingOrder(const QWidget* container, QList<QWidget*>& order) {
    QList<QWidget*> units;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (takesTabStop(child) || qobject_cast<QGroupBox*>(child))
            units << child;
    std::stable_sort(units.begin(), units.end(),
                     [](const QWidget* a, const QWidget* b) { return lineTop(a) < lineTop(b); });
    for (qsizetype first = 0; first < units.size();) {
        qsizetype end = first + 1;
        while (end < units.size() && lineTop(units[end]) - lineTop(units[first]) < SameLine)
            ++end;
        std::stable_sort(units.begin() + first, units.begin() + end,
                         [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        for (qsizetype i = first; i < end; ++i) {
            if (qobject_cast<QGroupBox*>(units[i]))
                appendInReadingOrder(units[i], order);
            else
                order << units[i];
        }
        first = end;
    }
}

} // namespace

void MainWindow::arrangeArea() {
    const QWidget* area = centralWidget();
    const int wider = std::max(0, area->width() - area->minimumWidth());

    // The right column keeps to the right edge.
    for (CaptionButton* button :
         {uploadChannelsButton, downloadChannelsButton, allBanksOnButton, unlockAllChannelsButton})
        button->move(fromTwips(9840) + wider, button->y());

    // The front panel fills the room between the columns, or its share of the height, keeping its
    // shape; it is never drawn smaller than at the window's smallest size.
    const QSize drawn = frontPanel->minimumSize();
    const int roomLeft = fromTwips(1440);
    const int roomWidth = drawn.width() + wider;
    const double byWidth = double(roomWidth) / drawn.width();
    const double byHeight = PanelHeightShare * area->height() / drawn.height();
    const double scale = std::max(1.0, std::min(byWidth, byHeight));
    const QSize panel(static_cast<int>(std::lround(drawn.width() * scale)),
                      static_cast<int>(std::lround(drawn.height() * scale)));
    frontPanel->setGeometry(roomLeft + (roomWidth - panel.width()) / 2, 0, panel.width(), panel.height());

    const int pagesTop = panel.height() + PanelGap;
    pageTabs->setGeometry(fromTwips(120), pagesTop, fromTwips(10935) + wider,
                          area->height() - pagesTop - BottomMargin);
}

void MainWindow::letPagesGrow() {
    const auto rulesOf = [](QWidget* container, QSize design) { return new StretchRules(container, design); };
    const auto pageRules = [rulesOf](QWidget* control) {
        QWidget* page = control->parentWidget();
        return rulesOf(page, StretchRules::extentOf(page));
    };
    const auto frameRules = [rulesOf](QWidget* frame) { return rulesOf(frame, frame->size()); };

    // "Frequencies": the list takes the room, the editor's description field the width, the buttons
    // keep to the right.
    StretchRules* frequencies = pageRules(channelGrid);
    frequencies->give(channelGrid, Fill);
    frequencies->give(channelStepper, Widen);
    frequencies->give(channelDescriptionField, Widen);
    for (QWidget* control : QList<QWidget*>{updateChannelButton, deleteChannelButton, saveChannelFileButton,
                                            newChannelFileButton, printChannelsButton, gotoRecordButton,
                                            gotoRecordField, channelListHint, compareWithRadioButton,
                                            uploadChangesButton, exportCsvButton, importCsvButton})
        frequencies->give(control, MoveRight);

    // "Trunk ID's": the list takes the room, its buttons and the transfer frame keep to the right.
    StretchRules* trunkIds = pageRules(trunkIdGrid);
    trunkIds->give(trunkIdGrid, Fill);
    for (QWidget* control :
         QList<QWidget*>{updateTrunkIdButton, deleteTrunkIdButton, saveTrunkIdFileButton, transferIdsFrame})
        trunkIds->give(control, MoveRight);

    // "Search": the four frames take the height; the two hit lists share the width.
    StretchRules* search = pageRules(manualSearchFrame);
    search->give(manualSearchFrame, Deepen);
    search->give(serviceSearchFrame, Deepen);
    search->give(frequencySearchFrame, {0, 0, 0.5, 1});
    search->give(idSearchFrame, {0.5, 0, 1, 1});
    frameRules(serviceSearchFrame)->give(exportHitLogButton, MoveDown);
    StretchRules* frequencyHits = frameRules(frequencySearchFrame);
    frequencyHits->give(frequencyHitList, Fill);
    frequencyHits->give(frequencyLockOutButton, MoveDown);
    frequencyHits->give(frequencyHoldButton, MoveRightAndDown);
    StretchRules* idHits = frameRules(idSearchFrame);
    idHits->give(idHitList, Fill);
    idHits->give(idSearchButton, {0, 1, 1, 1});

    // "SetUp": the bank list takes the height.
    pageRules(bankDataFrame)->give(bankDataFrame, Deepen);
    frameRules(bankDataFrame)->give(bankGrid, Deepen);

    // The last column of each list takes the width the list gains.
    for (QTableView* grid : {channelGrid, trunkIdGrid, bankGrid})
        grid->horizontalHeader()->setStretchLastSection(true);
}

void MainWindow::orderTabStops() {
    // The faceplate's keys are reached by their shortcuts; the keyboard's way leaves them out.
    for (RadioKey* key : frontPanel->findChildren<RadioKey*>())
        key->setFocusPolicy(Qt::ClickFocus);

    // Down the left column, down the right one, the tab bar, then each page in reading order.
    QList<QWidget*> order{tuneFrequencyButton,    tuneFrequencyField, autoModeButton,
                          gotoChannelButton,      gotoChannelField,   uploadChannelsButton,
                          downloadChannelsButton, allBanksOnButton,   unlockAllChannelsButton,
                          pageTabs->tabBar()};
    for (int page = 0; page < pageTabs->count(); ++page)
        appendInReadingOrder(pageTabs->widget(page), order);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void MainWindow::bindKeys() {
    // Return in a field presses the button the field belongs to.
    const std::pair<QLineEdit*, CaptionButton*> pressed[] = {{tuneFrequencyField, tuneFrequencyButton},
                                                             {gotoChannelField, gotoChannelButton},
                                                             {gotoRecordField, gotoRecordButton}};
    for (const auto& [field, button] : pressed)
        connect(field, &QLineEdit::returnPressed, button, &QAbstractButton::click);

    connect(findAction, &QAction::triggered, this, [this] {
        setCurrentPage(pageTabs->indexOf(channelGrid->parentWidget()));
        channelFindBar->open();
    });

    saveChannelsAction = new QAction(QStringLiteral("Save File"), this);
    saveChannelsAction->setObjectName(QStringLiteral("actionSaveChannels"));
    saveChannelsAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    addAction(saveChannelsAction);
    connect(saveChannelsAction, &QAction::triggered, saveChannelFileButton, &QAbstractButton::click);
    saveChannelFileButton->setToolTip(
        QStringLiteral("Save the channel list (%1)")
            .arg(saveChannelsAction->shortcut().toString(QKeySequence::NativeText)));
}

} // namespace scanwright
