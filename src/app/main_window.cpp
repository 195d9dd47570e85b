/*
 * Builds the main window once, in the constructor, and afterwards answers its events and shows
 * messages, warnings and help. Controls are created group by group on one central area, and the
 * steps that arrange the pages and bind the keys come last. Status text reaches the message log
 * through the status bar's messageChanged signal, while showWarning writes to the same log
 * directly and first checks whether the bar already shows that text. Status tips share the bar
 * with ordinary messages, so tipShown remembers which text came from a tip.
 */
#include "app/main_window.h"

#include "app/activity_page.h"

#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/control_factory.h"
#include "app/display_field.h"
#include "app/fonts.h"
#include "app/front_panel.h"
#include "app/help_window.h"
#include "app/message_log.h"
#include "app/program_files.h"
#include "app/radio_key.h"
#include "app/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusTipEvent>
#include <QTabWidget>

namespace scanwright {

// The message log is created in the initializer list because createStatusLine connects the status
// bar to it and showWarning may write to it. The rest of the order matters too: the area exists
// before the controls placed on it, and the controls exist before the layout, tab order and key
// steps that use them.
MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , messageLog(new MessageLog(this)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Scanwright For Windows"));
    // Set before the child widgets are made: they inherit it, and createStatusLine measures its
    // panel widths with this window's font metrics.
    setFont(windowFont());

    // Everything above the status line is laid out in twips from the window's top left, at the
    // window's smallest size; as the window grows, arrangeArea places it for the room there is.
    auto* area = new QWidget(this);
    area->setMinimumSize(fromTwips(11190), fromTwips(6975));
    area->resize(area->minimumSize());
    // The area reports its resizes to eventFilter, which acts on them only once setCentralWidget
    // has made this the central widget.
    area->installEventFilter(this);
    setCentralWidget(area);

    createMenus();
    createSideColumns(area);
    createFrontPanel(area);

    pageTabs = new QTabWidget(area);
    pageTabs->setObjectName(QStringLiteral("SSTab1"));
    // At the smallest size the tabs end at 3240 + 3615 = 6855 twips of the area's 6975, and at 120
    // + 10935 = 11055 of its 11190, which leaves a narrow margin below and to the right.
    pageTabs->setGeometry(twipRect(120, 3240, 10935, 3615));
    // The order here is the page number used by currentPage and setCurrentPage: Frequencies is 0,
    // SetUp 3 and Activity 4. Moving an entry renumbers the pages for their callers.
    const std::pair<QWidget*, QString> pages[] = {
        {createFrequenciesPage(), QStringLiteral("Frequencies")},
        {createTrunkIdsPage(), QStringLiteral("Trunk ID's")},
        {createSearchPage(), QStringLiteral("Search")},
        {createSetUpPage(), QStringLiteral("SetUp")},
        {activityPage = new ActivityPage, QStringLiteral("Activity")},
    };
    for (const auto& [page, title] : pages) {
        page->setAccessibleName(title);
        // addTab hands the page to the tab widget, which becomes its owner; the pages have no
        // parent given here before that.
        pageTabs->addTab(page, title);
    }

    createStatusLine();
    letPagesGrow();
    orderTabStops();
    bindKeys();
}

int MainWindow::currentPage() const {
    return pageTabs->currentIndex();
}

void MainWindow::setCurrentPage(int page) {
    // With the five tabs added by the constructor, 4 is accepted, while -1 and 5 leave the shown
    // page as it is.
    if (page >= 0 && page < pageTabs->count())
        pageTabs->setCurrentIndex(page);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        arrangeArea();
    // The event is passed on rather than consumed, so the area still handles its own resize after
    // the controls have been placed.
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::event(QEvent* event) {
    if (event->type() != QEvent::StatusTip)
        return QMainWindow::event(event);
    // Tips are handled here instead of by QMainWindow, which would let an empty tip clear whatever
    // the bar shows. Example: "Saved" is showing and a menu opens with an empty tip; tipShown is
    // empty, so "Saved" stays. If a tip was showing and is still the current message, the empty
    // tip clears it; if another message has replaced it meanwhile, that message stays.
    const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
    if (!tip.isEmpty())
        clockStatusBar->showMessage(tip);
    else if (!tipShown.isEmpty() && clockStatusBar->currentMessage() == tipShown)
        clockStatusBar->clearMessage();
    // Stored even when empty, so a tip that has been taken away is not matched against a later
    // message.
    tipShown = tip;
    return true;
}

// Exit and Messages are connected to their work here. Read Help and About are passed on as
// signals, since the window does not hold the data folder that showHelp needs. Find, Connect and
// Welcome are created without a handler in this method.
void MainWindow::createMenus() {
    // Alt+X, as Exit has it elsewhere: Alt+E opens the Edit menu and never ends the program.
    exitAction = menuBar()->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("mnuExt"));
    exitAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

    editMenu = menuBar()->addMenu(QStringLiteral("&Edit"));
    editMenu->setObjectName(QStringLiteral("mnuEdit"));
    findAction = editMenu->addAction(QStringLiteral("&Find"));
    findAction->setObjectName(QStringLiteral("mnuFind"));
    findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));

    // The legend only explains the flag codes of the channel list; its entries do nothing.
    legendMenu = menuBar()->addMenu(QStringLiteral("&Legend"));
    legendMenu->setObjectName(QStringLiteral("mnuLegend"));
    legendMenu->addAction(QStringLiteral("TN - Trunking On"));
    legendMenu->addAction(QStringLiteral("TF - Trunking Off"));
    legendMenu->addSeparator();
    legendMenu->addAction(QStringLiteral("DN - Delay On"));
    legendMenu->addAction(QStringLiteral("DF - Delay Off"));

    viewMenu = menuBar()->addMenu(QStringLiteral("&View"));
    viewMenu->setObjectName(QStringLiteral("mnuView"));
    messagesAction = viewMenu->addAction(QStringLiteral("Messages"));
    messagesAction->setObjectName(QStringLiteral("mnuMessages"));
    connect(messagesAction, &QAction::triggered, this, &MainWindow::showMessages);

    radioMenu = menuBar()->addMenu(QStringLiteral("&Radio"));
    radioMenu->setObjectName(QStringLiteral("mnuRadio"));
    connectAction = radioMenu->addAction(QStringLiteral("&Connect"));
    connectAction->setObjectName(QStringLiteral("mnuConnect"));
    connectAction->setToolTip(QStringLiteral("Open the radio's line and tell the radio what the start does"));
    // Connect starts disabled; offerConnect is the window's call for changing that as the line
    // opens or closes.
    connectAction->setEnabled(false);

    helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    readHelpAction = helpMenu->addAction(QStringLiteral("&Read Help"));
    readHelpAction->setObjectName(QStringLiteral("Readhelpmnu"));
    welcomeAction = helpMenu->addAction(QStringLiteral("&Welcome"));
    welcomeAction->setObjectName(QStringLiteral("mnuWelcome"));
    aboutAction = helpMenu->addAction(QStringLiteral("&About Scanwright"));
    aboutAction->setObjectName(QStringLiteral("mnuAbout"));
    connect(readHelpAction, &QAction::triggered, this, &MainWindow::readHelpAsked);
    connect(aboutAction, &QAction::triggered, this, &MainWindow::aboutAsked);
}

// The buttons carry the SendsToRadio role, which marks them as controls that depend on the radio's
// line; the two entry fields are made without it, as typing a value sends nothing. A new button
// that sends to the radio needs the same role.
void MainWindow::createSideColumns(QWidget* area) {
    tuneFrequencyButton = makeButton(QStringLiteral("Command27"), QStringLiteral("Tune Frequency"),
                                     twipRect(120, 120, 1095, 495), area, ControlRole::SendsToRadio);
    tuneFrequencyField = makeField(QStringLiteral("Text19"), twipRect(120, 720, 1095, 285), area);
    tuneFrequencyField->setAccessibleName(QStringLiteral("Tune Frequency MHz"));
    autoModeButton = makeButton(QStringLiteral("Command17"), QStringLiteral("Auto Mode"),
                                twipRect(120, 1200, 975, 735), area, ControlRole::SendsToRadio);
    autoModeIndicator = new DisplayField(QStringLiteral("Auto mode indicator"), area);
    autoModeIndicator->setObjectName(QStringLiteral("Text25"));
    autoModeIndicator->setEdge(DisplayField::Edge::Box);
    // The indicator sits level with the Auto Mode button, which ends at 120 + 975 = 1095 twips. It
    // spans 1200 to 1380 and so stops 60 short of the front panel, which createFrontPanel puts at
    // 1440.
    autoModeIndicator->setGeometry(twipRect(1200, 1200, 180, 735));
    gotoChannelButton = makeButton(QStringLiteral("Command26"), QStringLiteral("Goto Channel"),
                                   twipRect(120, 2160, 1095, 495), area, ControlRole::SendsToRadio);
    gotoChannelField = makeField(QStringLiteral("Text6"), twipRect(120, 2760, 1095, 285), area);
    gotoChannelField->setAccessibleName(QStringLiteral("Goto Channel number"));

    uploadChannelsButton = makeButton(QStringLiteral("Command14"), QStringLiteral("Upload Channels"),
                                      twipRect(9840, 120, 1095, 495), area, ControlRole::SendsToRadio);
    downloadChannelsButton = makeButton(QStringLiteral("Command13"), QStringLiteral("Download Channels"),
                                        twipRect(9840, 720, 1095, 495), area, ControlRole::SendsToRadio);
    allBanksOnButton = makeButton(QStringLiteral("Command10"), QStringLiteral("Turn On All Banks"),
                                  twipRect(9840, 1920, 1095, 495), area, ControlRole::SendsToRadio);
    unlockAllChannelsButton = makeButton(QStringLiteral("Command9"), QStringLiteral("Unlock All Channels"),
                                         twipRect(9840, 2520, 1095, 495), area, ControlRole::SendsToRadio);
}

void MainWindow::createFrontPanel(QWidget* area) {
    // The keys are looked up right after the panel is constructed, at any depth inside it, so a
    // key added to the panel later would not receive the role from this loop.
    frontPanel = new FrontPanel(area);
    // Each key sends to the radio and rests on its own, saying why in its own tool tip; the display stays
    // as it is.
    for (RadioKey* key : frontPanel->findChildren<RadioKey*>())
        giveRoles(*key, ControlRole::SendsToRadio);
    frontPanel->move(fromTwips(1440), 0);
}

void MainWindow::createStatusLine() {
    clockStatusBar = new ClockStatusBar(this);
    setStatusBar(clockStatusBar);

    // The two status panels stay at the bar's right end; the message takes the width left of them.
    const auto makePanel = [this](const QString& name, const QString& spoken, int width) {
        auto* panel = new DisplayField(spoken, clockStatusBar);
        panel->setObjectName(name);
        panel->setEdge(DisplayField::Edge::Sunken);
        panel->setBackground(palette().color(QPalette::Window));
        panel->setForeground(palette().color(QPalette::WindowText));
        panel->setAlignment(Qt::AlignCenter);
        // A fixed size keeps a panel from changing width with its text, which would shift its
        // neighbours and the room left for messages.
        panel->setFixedSize(width, fromTwips(240));
        // Permanent widgets line up in the order they are added, so the order of the makePanel
        // calls gives delay and lockout, then mode, then radio from left to right.
        clockStatusBar->addPermanentWidget(panel);
        return panel;
    };
    delayLockoutPanel =
        makePanel(QStringLiteral("SSPanel25"), QStringLiteral("Delay and lockout"), fromTwips(1095));
    // Wide enough for the longest mode the operations show.
    const int modeWidth = fontMetrics().horizontalAdvance(QStringLiteral("SEARCH MODE")) + 24;
    modePanel = makePanel(QStringLiteral("SSPanel26"), QStringLiteral("Mode"), modeWidth);
    // Wide enough for the usual device names; a longer one shows whole in the tool tip.
    const int radioWidth =
        fontMetrics().horizontalAdvance(QStringLiteral("Radio: not answering on /dev/ttyUSB0 at 9600")) + 24;
    radioPanel = makePanel(QStringLiteral("SSPanelRadio"), QStringLiteral("Radio"), radioWidth);

    // The signal also fires with an empty text when a message is cleared or times out; those are
    // skipped so that the log gets no blank entries.
    connect(clockStatusBar, &QStatusBar::messageChanged, this, [this](const QString& message) {
        if (!message.isEmpty())
            messageLog->add(QDateTime::currentDateTime(), message);
    });
    connect(clockStatusBar, &ClockStatusBar::messageRoomClicked, this, &MainWindow::showMessages);
}

void MainWindow::showMessages() {
    // The window is made on first use and reused afterwards. The pointer is not reset here, so the
    // window has to survive being closed.
    if (!messagesView)
        messagesView = new MessagesWindow(*messageLog, this);
    messagesView->show();
    messagesView->raise();
    messagesView->activateWindow();
}

// The text is logged before the search for an open box. Repeating a warning therefore adds another
// log entry, unless the status bar still shows the same text, but does not open a second box while
// the first is visible.
void MainWindow::showWarning(const QString& text) {
    // A warning the status bar shows already is one event, in the log once.
    if (clockStatusBar->currentMessage() != text)
        messageLog->add(QDateTime::currentDateTime(), text);
    for (QMessageBox* shown : findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        // Visibility is checked because a closed box is deleted a little later and can still be
        // found among the children; matching it would leave the user with no warning at all.
        if (shown->isVisible() && shown->text() == text) {
            shown->raise();
            shown->activateWindow();
            return;
        }
    }
    auto* box =
        new QMessageBox(QMessageBox::Warning, QStringLiteral("Scanwright"), text, QMessageBox::Ok, this);
    // No pointer to the box is kept, so it frees itself when closed.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, whereas exec() would hold the caller until the user answers.
    box->open();
}

void MainWindow::showHelp(const QString& dataDirectory) {
    const QString path = helpTextPath(dataDirectory);
    if (path.isEmpty()) {
        showWarning(QStringLiteral("The help text SCANWRIGHT.TXT is not in the folder %1, nor installed with "
                                   "the program.")
                        .arg(QDir::toNativeSeparators(dataDirectory)));
        return;
    }
    if (!helpView)
        helpView = new HelpWindow(this);
    // The text is loaded on every call, so a changed file or another folder is picked up. If
    // loading fails the window is not brought up, but helpView stays set, so helpWindow() can
    // return a window that has not been shown yet.
    if (const QString failure = helpView->load(path); !failure.isEmpty()) {
        showWarning(failure);
        return;
    }
    helpView->show();
    helpView->raise();
    helpView->activateWindow();
}

} // namespace scanwright
