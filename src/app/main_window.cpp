#include "app/main_window.h"

#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/control_factory.h"
#include "app/display_field.h"
#include "app/fonts.h"
#include "app/front_panel.h"
#include "app/program_files.h"
#include "app/twips.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QUrl>

namespace scanwright {

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Scanwright For Windows"));
    setFont(windowFont());

    // Everything above the status line is laid out in twips from the window's top left; the
    // window keeps the size its contents give it.
    auto* area = new QWidget(this);
    area->setFixedSize(fromTwips(11190), fromTwips(6975));
    setCentralWidget(area);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    createMenus();
    createSideColumns(area);
    createFrontPanel(area);

    pageTabs = new QTabWidget(area);
    pageTabs->setObjectName(QStringLiteral("SSTab1"));
    pageTabs->setGeometry(twipRect(120, 3240, 10935, 3615));
    const std::pair<QWidget*, QString> pages[] = {
        {createFrequenciesPage(), QStringLiteral("Frequencies")},
        {createTrunkIdsPage(), QStringLiteral("Trunk ID's")},
        {createSearchPage(), QStringLiteral("Search")},
        {createSetUpPage(), QStringLiteral("SetUp")},
    };
    for (const auto& [page, title] : pages) {
        page->setAccessibleName(title);
        pageTabs->addTab(page, title);
    }

    createStatusLine();
}

void MainWindow::createMenus() {
    exitAction = menuBar()->addAction(QStringLiteral("&Exit"));
    exitAction->setObjectName(QStringLiteral("mnuExt"));
    connect(exitAction, &QAction::triggered, qApp, &QCoreApplication::quit);

    // The legend only explains the flag codes of the channel list; its entries do nothing.
    legendMenu = menuBar()->addMenu(QStringLiteral("&Legend"));
    legendMenu->setObjectName(QStringLiteral("mnuLegend"));
    legendMenu->addAction(QStringLiteral("TN - Trunking On"));
    legendMenu->addAction(QStringLiteral("TF - Trunking Off"));
    legendMenu->addSeparator();
    legendMenu->addAction(QStringLiteral("DN - Delay On"));
    legendMenu->addAction(QStringLiteral("DF - Delay Off"));

    helpMenu = menuBar()->addMenu(QStringLiteral("&Help"));
    helpMenu->setObjectName(QStringLiteral("mnuHelp"));
    readHelpAction = helpMenu->addAction(QStringLiteral("&Read Help"));
    readHelpAction->setObjectName(QStringLiteral("Readhelpmnu"));
    connect(readHelpAction, &QAction::triggered, this, &MainWindow::showHelp);
    aboutAction = helpMenu->addAction(QStringLiteral("&About Scanwright"));
    aboutAction->setObjectName(QStringLiteral("mnuAbout"));
}

void MainWindow::createSideColumns(QWidget* area) {
    tuneFrequencyButton = makeButton(QStringLiteral("Command27"), QStringLiteral("Tune Frequency"),
                                     twipRect(120, 120, 1095, 495), area);
    tuneFrequencyField = makeField(QStringLiteral("Text19"), twipRect(120, 720, 1095, 285), area);
    tuneFrequencyField->setAccessibleName(QStringLiteral("Tune Frequency MHz"));
    autoModeButton = makeButton(QStringLiteral("Command17"), QStringLiteral("Auto Mode"),
                                twipRect(120, 1200, 975, 735), area);
    autoModeIndicator = new DisplayField(QStringLiteral("Auto mode indicator"), area);
    autoModeIndicator->setObjectName(QStringLiteral("Text25"));
    autoModeIndicator->setEdge(DisplayField::Edge::Box);
    autoModeIndicator->setGeometry(twipRect(1200, 1200, 180, 735));
    gotoChannelButton = makeButton(QStringLiteral("Command26"), QStringLiteral("Goto Channel"),
                                   twipRect(120, 2160, 1095, 495), area);
    gotoChannelField = makeField(QStringLiteral("Text6"), twipRect(120, 2760, 1095, 285), area);
    gotoChannelField->setAccessibleName(QStringLiteral("Goto Channel number"));

    uploadChannelsButton = makeButton(QStringLiteral("Command14"), QStringLiteral("Upload Channels"),
                                      twipRect(9840, 120, 1095, 495), area);
    downloadChannelsButton = makeButton(QStringLiteral("Command13"), QStringLiteral("Download Channels"),
                                        twipRect(9840, 720, 1095, 495), area);
    allBanksOnButton = makeButton(QStringLiteral("Command10"), QStringLiteral("Turn On All Banks"),
                                  twipRect(9840, 1920, 1095, 495), area);
    unlockAllChannelsButton = makeButton(QStringLiteral("Command9"), QStringLiteral("Unlock All Channels"),
                                         twipRect(9840, 2520, 1095, 495), area);
}

void MainWindow::createFrontPanel(QWidget* area) {
    frontPanel = new FrontPanel(area);
    frontPanel->move(fromTwips(1440), 0);
}

void MainWindow::createStatusLine() {
    clockStatusBar = new ClockStatusBar(this);
    setStatusBar(clockStatusBar);

    // The two status panels lie over the bar, at the places the window's layout gives them.
    const auto makePanel = [this](const QString& name, const QString& spoken, int left, int width) {
        auto* panel = new DisplayField(spoken, clockStatusBar);
        panel->setObjectName(name);
        panel->setEdge(DisplayField::Edge::Sunken);
        panel->setBackground(palette().color(QPalette::Window));
        panel->setForeground(palette().color(QPalette::WindowText));
        panel->setAlignment(Qt::AlignCenter);
        panel->setGeometry(fromTwips(left), 0, fromTwips(width), fromTwips(240));
        return panel;
    };
    delayLockoutPanel =
        makePanel(QStringLiteral("SSPanel25"), QStringLiteral("Delay and lockout"), 2955, 1095);
    modePanel = makePanel(QStringLiteral("SSPanel26"), QStringLiteral("Mode"), 4095, 2775);
    radioPanel = makePanel(QStringLiteral("SSPanelRadio"), QStringLiteral("Radio"), 6885, 4290);
}

void MainWindow::showHelp() {
    const QString path = helpTextPath(QDir::currentPath());
    if (path.isEmpty()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The help text SCANWRIGHT.TXT is not in the folder %1, nor installed with "
                                "the program.")
                                 .arg(QDir::toNativeSeparators(QDir::currentPath())));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        QMessageBox::warning(this, windowTitle(),
                             tr("No text viewer could be started for %1. Open the file with any text editor.")
                                 .arg(QDir::toNativeSeparators(path)));
    }
}

} // namespace scanwright
