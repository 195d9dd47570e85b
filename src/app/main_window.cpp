#include "app/main_window.h"

#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/control_factory.h"
#include "app/display_field.h"
#include "app/fonts.h"
#include "app/front_panel.h"
#include "app/twips.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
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

    ssTab1 = new QTabWidget(area);
    ssTab1->setObjectName(QStringLiteral("SSTab1"));
    ssTab1->setGeometry(twipRect(120, 3240, 10935, 3615));
    const std::pair<QWidget*, QString> pages[] = {
        {createFrequenciesPage(), QStringLiteral("Frequencies")},
        {createTrunkIdsPage(), QStringLiteral("Trunk ID's")},
        {createSearchPage(), QStringLiteral("Search")},
        {createSetUpPage(), QStringLiteral("SetUp")},
    };
    for (const auto& [page, title] : pages) {
        page->setAccessibleName(title);
        ssTab1->addTab(page, title);
    }

    text9 = makeField(QStringLiteral("Text9"), QRect(0, 0, 10, 10), area);
    text9->setAccessibleName(QStringLiteral("Last search read"));
    text9->hide();

    createStatusLine();
}

void MainWindow::createMenus() {
    mnuExt = menuBar()->addAction(QStringLiteral("&Exit"));
    mnuExt->setObjectName(QStringLiteral("mnuExt"));
    connect(mnuExt, &QAction::triggered, qApp, &QCoreApplication::quit);

    // The legend only explains the flag codes of the channel list; its entries do nothing.
    legendMenu = menuBar()->addMenu(QStringLiteral("&Legend"));
    legendMenu->setObjectName(QStringLiteral("mnuLegend"));
    legendMenu->addAction(QStringLiteral("TN - Trunking On"));
    legendMenu->addAction(QStringLiteral("TF - Trunking Off"));
    legendMenu->addSeparator();
    legendMenu->addAction(QStringLiteral("DN - Delay On"));
    legendMenu->addAction(QStringLiteral("DF - Delay Off"));

    readhelpmnu = menuBar()->addAction(QStringLiteral("&Read Help"));
    readhelpmnu->setObjectName(QStringLiteral("Readhelpmnu"));
    connect(readhelpmnu, &QAction::triggered, this, &MainWindow::showHelp);
}

void MainWindow::createSideColumns(QWidget* area) {
    command27 = makeButton(QStringLiteral("Command27"), QStringLiteral("Tune Frequency"),
                           twipRect(120, 120, 1095, 495), area);
    text19 = makeField(QStringLiteral("Text19"), twipRect(120, 720, 1095, 285), area);
    text19->setAccessibleName(QStringLiteral("Tune Frequency MHz"));
    command17 = makeButton(QStringLiteral("Command17"), QStringLiteral("Auto Mode"),
                           twipRect(120, 1200, 975, 735), area);
    text25 = new DisplayField(QStringLiteral("Auto mode indicator"), area);
    text25->setObjectName(QStringLiteral("Text25"));
    text25->setEdge(DisplayField::Edge::Box);
    text25->setGeometry(twipRect(1200, 1200, 180, 735));
    command26 = makeButton(QStringLiteral("Command26"), QStringLiteral("Goto Channel"),
                           twipRect(120, 2160, 1095, 495), area);
    text6 = makeField(QStringLiteral("Text6"), twipRect(120, 2760, 1095, 285), area);
    text6->setAccessibleName(QStringLiteral("Goto Channel number"));

    command14 = makeButton(QStringLiteral("Command14"), QStringLiteral("Upload Channels"),
                           twipRect(9840, 120, 1095, 495), area);
    command13 = makeButton(QStringLiteral("Command13"), QStringLiteral("Download Channels"),
                           twipRect(9840, 720, 1095, 495), area);
    command10 = makeButton(QStringLiteral("Command10"), QStringLiteral("Turn On All Banks"),
                           twipRect(9840, 1920, 1095, 495), area);
    command9 = makeButton(QStringLiteral("Command9"), QStringLiteral("Unlock All Channels"),
                          twipRect(9840, 2520, 1095, 495), area);
}

void MainWindow::createFrontPanel(QWidget* area) {
    frame3 = new FrontPanel(area);
    frame3->move(fromTwips(1440), 0);
    text7 = frame3->text7;
    text8 = frame3->text8;
    text10 = frame3->text10;
    text20 = frame3->text20;
    ssPanel1 = frame3->ssPanel1;
    ssPanel2 = frame3->ssPanel2;
    ssPanel3 = frame3->ssPanel3;
    ssPanel4 = frame3->ssPanel4;
    ssPanel5 = frame3->ssPanel5;
    ssPanel6 = frame3->ssPanel6;
    ssPanel7 = frame3->ssPanel7;
    ssPanel8 = frame3->ssPanel8;
    ssPanel9 = frame3->ssPanel9;
    ssPanel10 = frame3->ssPanel10;
    ssPanel11 = frame3->ssPanel11;
    ssPanel12 = frame3->ssPanel12;
    ssPanel13 = frame3->ssPanel13;
    ssPanel14 = frame3->ssPanel14;
    ssPanel15 = frame3->ssPanel15;
    ssPanel16 = frame3->ssPanel16;
    ssPanel17 = frame3->ssPanel17;
    ssPanel18 = frame3->ssPanel18;
    ssPanel19 = frame3->ssPanel19;
    ssPanel20 = frame3->ssPanel20;
    ssPanel21 = frame3->ssPanel21;
    ssPanel22 = frame3->ssPanel22;
    ssPanel23 = frame3->ssPanel23;
    ssPanel24 = frame3->ssPanel24;
}

DisplayField* MainWindow::bankIndicator(int bank) const {
    return frame3->bankIndicator(bank);
}

void MainWindow::createStatusLine() {
    statusBar1 = new ClockStatusBar(this);
    setStatusBar(statusBar1);

    // The two status panels lie over the bar, at the places the window's layout gives them.
    const auto makePanel = [this](const QString& name, const QString& spoken, int left, int width) {
        auto* panel = new DisplayField(spoken, statusBar1);
        panel->setObjectName(name);
        panel->setEdge(DisplayField::Edge::Sunken);
        panel->setBackground(palette().color(QPalette::Window));
        panel->setForeground(palette().color(QPalette::WindowText));
        panel->setAlignment(Qt::AlignCenter);
        panel->setGeometry(fromTwips(left), 0, fromTwips(width), fromTwips(240));
        return panel;
    };
    ssPanel25 = makePanel(QStringLiteral("SSPanel25"), QStringLiteral("Delay and lockout"), 2955, 1095);
    ssPanel26 = makePanel(QStringLiteral("SSPanel26"), QStringLiteral("Mode"), 4095, 6615);
}

void MainWindow::showHelp() {
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("SCANWRIGHT.TXT"));
    if (!QFileInfo::exists(path)) {
        QMessageBox::warning(this, windowTitle(),
                             tr("The help text SCANWRIGHT.TXT is not in the folder %1.")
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
