#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_window.h"
#include "app/message_log.h"
#include "app/radio_key.h"
#include "program_fixture.h"
#include "window_controls.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace scanwright {
namespace {

// The window at its smallest, in a 1280 by 800 screen (or 2560 by 1600 at twice the scale, which
// gives the same size in device-independent pixels) and in a 1920 by 1080 one.
struct WindowSize {
    const char* name;
    QSize size; // empty: the smallest the window allows
};

void PrintTo(const WindowSize& size, std::ostream* out) {
    *out << size.name;
}

const WindowSize sizes[] = {{"smallest", {}}, {"1280x800", {1280, 800}}, {"1920x1080", {1920, 1080}}};

QString nameOf(const QWidget* widget) {
    return widget->objectName().isEmpty()
               ? QString::fromLatin1(widget->metaObject()->className()) + ' ' + widget->accessibleName()
               : widget->objectName();
}

// The widgets shown in the container, each placed by the window (the inner parts of compound
// controls are left to them).
QList<QWidget*> shownChildren(const QWidget* container) {
    QList<QWidget*> shown;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible() && !child->isWindow())
            shown << child;
    return shown;
}

// What the window only writes and the user reads: a caption, a note, a readout.
bool isPrint(const QWidget* widget) {
    return qobject_cast<const QLabel*>(widget) || qobject_cast<const DisplayField*>(widget);
}

// Every shown widget lies inside its container, and no two of them overlap. Two printed texts may:
// a caption's box is wider than its text, and the bank indicators on the display stand closer than
// their width as on the radio.
void expectLaidOutWithoutOverlap(const QWidget* container) {
    SCOPED_TRACE(nameOf(container).toStdString());
    const QList<QWidget*> children = shownChildren(container);
    for (qsizetype i = 0; i < children.size(); ++i) {
        const QWidget* a = children[i];
        EXPECT_TRUE(container->rect().contains(a->geometry()))
            << nameOf(a).toStdString() << " outside its container";
        for (qsizetype j = i + 1; j < children.size(); ++j) {
            const QWidget* b = children[j];
            if (isPrint(a) && isPrint(b))
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << nameOf(a).toStdString() << " overlaps " << nameOf(b).toStdString();
        }
    }
}

class WindowGrowth : public testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        window.show();
        smallest = window.size();
        smallestGridHeight = channelGrid(window)->height();
        smallestPanelWidth = frontPanel(window)->width();
        if (!GetParam().size.isEmpty())
            window.resize(GetParam().size);
        QApplication::processEvents();
    }
    MainWindow window;
    QSize smallest;
    int smallestGridHeight = 0;
    int smallestPanelWidth = 0;
};

TEST_P(WindowGrowth, EveryControlIsInsideItsPageAndNoneOverlaps) {
    const QSize wanted = GetParam().size.isEmpty() ? smallest : GetParam().size;
    EXPECT_EQ(window.size(), wanted);
    expectLaidOutWithoutOverlap(window.centralWidget());
    expectLaidOutWithoutOverlap(frontPanel(window));
    expectLaidOutWithoutOverlap(clockStatusBar(window));
    for (int page = 0; page < pageTabs(window)->count(); ++page) {
        window.setCurrentPage(page);
        QApplication::processEvents();
        QWidget* shown = pageTabs(window)->widget(page);
        EXPECT_TRUE(pageTabs(window)->rect().contains(
            QRect(shown->mapTo(pageTabs(window), QPoint()), shown->size())));
        expectLaidOutWithoutOverlap(shown);
        for (const QGroupBox* frame : shown->findChildren<QGroupBox*>())
            expectLaidOutWithoutOverlap(frame);
    }
}

TEST_P(WindowGrowth, TheFaceplateKeepsItsShapeAtTheTopAndTheListsTakeTheRest) {
    const QRect panel = frontPanel(window)->geometry();
    EXPECT_EQ(panel.top(), 0);
    // The drawing's own proportions, 545 by 201, to the pixel.
    EXPECT_NEAR(panel.width() * 201.0 / 545.0, panel.height(), 1.0);
    const QRect drawn = frontPanel(window)->faceplateRect();
    EXPECT_NEAR(drawn.width(), panel.width(), 1);
    EXPECT_NEAR(drawn.height(), panel.height(), 1);
    EXPECT_GT(pageTabs(window)->y(), panel.bottom());
    const QWidget* area = window.centralWidget();
    EXPECT_LE(pageTabs(window)->geometry().bottom(), area->height() - 1);

    const bool grown = !GetParam().size.isEmpty();
    EXPECT_EQ(frontPanel(window)->width() > smallestPanelWidth, grown);
    // The channel list shows as many rows as fit: far more than at the smallest size.
    EXPECT_EQ(channelGrid(window)->height() > 2 * smallestGridHeight, grown);
    const int shownRows = channelGrid(window)->viewport()->height() /
                          channelGrid(window)->verticalHeader()->defaultSectionSize();
    EXPECT_GE(shownRows, grown ? 20 : 7);
    // The faceplate's keys sit on it as drawn: the keys grow with it.
    const double scale = frontPanel(window)->scale();
    EXPECT_NEAR(frontPanel(window)->scanKey->width(), 33 * scale, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, WindowGrowth, testing::ValuesIn(sizes),
                         [](const testing::TestParamInfo<WindowSize>& info) {
                             return std::string(info.param.name).substr(0, 1) == "s"
                                        ? std::string("Smallest")
                                        : "Screen" + std::string(info.param.name).substr(0, 4);
                         });

TEST(WindowSizes, TheWindowCanBeMaximisedAndNotMadeSmallerThanItsLayout) {
    MainWindow window;
    window.show();
    EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(window.centralWidget()->minimumSize(), QSize(746, 465));
    window.resize(300, 200);
    QApplication::processEvents();
    EXPECT_EQ(window.centralWidget()->size(), QSize(746, 465));
}

// The controls the Tab key reaches, in its order, from the first one.
QList<QWidget*> tabStops(MainWindow& window) {
    QList<QWidget*> stops;
    QWidget* widget = tuneFrequencyButton(window);
    do {
        // A control that hands the focus to one of its parts (the tab widget to its tab bar) is
        // reached as that part; the tab bar's scroll buttons belong to the bar.
        const bool part = qobject_cast<const QTabBar*>(widget->parentWidget());
        if ((widget->focusPolicy() & Qt::TabFocus) && !widget->focusProxy() && !part)
            stops << widget;
        widget = widget->nextInFocusChain();
    } while (widget != tuneFrequencyButton(window) && stops.size() < 1000);
    return stops;
}

TEST(KeyboardWay, TabGoesDownTheSideColumnsThenThroughEachPageLineByLineSkippingTheRadiosKeys) {
    MainWindow window;
    // A page laid out by layouts has its controls in their places once it has been shown, and so has
    // each page of a tab widget on it.
    window.show();
    for (int p = 0; p < pageTabs(window)->count(); ++p) {
        pageTabs(window)->setCurrentIndex(p);
        QApplication::processEvents();
        for (QTabWidget* inner : pageTabs(window)->widget(p)->findChildren<QTabWidget*>()) {
            for (int i = 0; i < inner->count(); ++i) {
                inner->setCurrentIndex(i);
                QApplication::processEvents();
            }
        }
    }
    const QList<QWidget*> stops = tabStops(window);
    const QList<QWidget*> sides{tuneFrequencyButton(window),     tuneFrequencyField(window),
                                autoModeButton(window),          gotoChannelButton(window),
                                gotoChannelField(window),        uploadChannelsButton(window),
                                downloadChannelsButton(window),  allBanksOnButton(window),
                                unlockAllChannelsButton(window), pageTabs(window)->tabBar()};
    ASSERT_GT(stops.size(), sides.size());
    EXPECT_EQ(stops.mid(0, sides.size()), sides);
    for (const QWidget* stop : stops)
        EXPECT_EQ(qobject_cast<const RadioKey*>(stop), nullptr) << nameOf(stop).toStdString();

    // The pages one after the other; within a page or a frame, each control is on the same line
    // further right, or lower down.
    int page = 0;
    for (qsizetype i = sides.size(); i < stops.size(); ++i) {
        const QWidget* stop = stops[i];
        while (page < pageTabs(window)->count() && !pageTabs(window)->widget(page)->isAncestorOf(stop))
            ++page;
        ASSERT_LT(page, pageTabs(window)->count()) << nameOf(stop).toStdString() << " is on no page";
        const QWidget* before = stops[i - 1];
        if (before->parentWidget() != stop->parentWidget())
            continue;
        SCOPED_TRACE(nameOf(before).toStdString() + " then " + nameOf(stop).toStdString());
        const bool sameLine = std::abs(stop->y() - before->y()) < 12;
        EXPECT_TRUE(sameLine ? stop->x() > before->x() : stop->y() > before->y());
    }
    EXPECT_EQ(page, pageTabs(window)->count() - 1);
    // Every control of every page is reached once.
    QList<QWidget*> onPages;
    for (int p = 0; p < pageTabs(window)->count(); ++p) {
        QList<QWidget*> containers{pageTabs(window)->widget(p)};
        for (QGroupBox* frame : containers.first()->findChildren<QGroupBox*>())
            containers << frame;
        for (const QWidget* container : containers)
            for (QWidget* control : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (control->focusPolicy() & Qt::TabFocus)
                    onPages << control;
    }
    ASSERT_GT(onPages.size(), 60);
    for (const QWidget* control : onPages)
        EXPECT_EQ(stops.count(control), 1) << nameOf(control).toStdString();
}

TEST(KeyboardWay, ReturnInAFieldPressesItsButton) {
    MainWindow window;
    window.show();
    const std::pair<QLineEdit*, CaptionButton*> pairs[] = {
        {tuneFrequencyField(window), tuneFrequencyButton(window)},
        {gotoChannelField(window), gotoChannelButton(window)},
        {gotoRecordField(window), gotoRecordButton(window)}};
    for (const auto& [field, button] : pairs) {
        SCOPED_TRACE(field->objectName().toStdString());
        QSignalSpy pressed(button, &QAbstractButton::clicked);
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(pressed.count(), 1);
        QTest::keyClick(field, Qt::Key_A);
        EXPECT_EQ(pressed.count(), 1);
    }
}

TEST(KeyboardWay, CtrlSSavesTheChannelFileAndCtrlQExits) {
    MainWindow window;
    // Exit would end the test program; here it only has to be chosen.
    QObject::disconnect(exitAction(window), nullptr, qApp, nullptr);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    channelDescriptionField(window)->setFocus();
    QSignalSpy saved(saveChannelFileButton(window), &QAbstractButton::clicked);
    QSignalSpy exited(exitAction(window), &QAction::triggered);
    QTest::keyClick(channelDescriptionField(window), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(exited.count(), 0);
    QTest::keyClick(channelDescriptionField(window), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(exited.count(), 1);
    EXPECT_EQ(saved.count(), 1);

    // While saving rests, the keys do not save either.
    saveChannelFileButton(window)->setEnabled(false);
    QTest::keyClick(channelDescriptionField(window), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saved.count(), 1);
}

TEST(Messages, TheMessageTakesTheBarsFreeWidthAndTheStatusPanelsStayAtItsEnd) {
    MainWindow window;
    window.resize(1280, 800);
    window.show();
    QApplication::processEvents();
    ClockStatusBar& bar = *clockStatusBar(window);
    EXPECT_EQ(bar.messageRoom(), QRect(0, 0, delayLockoutPanel(window)->x(), bar.height()));
    EXPECT_LT(delayLockoutPanel(window)->geometry().right(), modePanel(window)->x());
    EXPECT_LT(modePanel(window)->geometry().right(), radioPanel(window)->x());
    EXPECT_GE(radioPanel(window)->geometry().right(), bar.width() - 8);
    // A long message has the rest beside the three panels.
    EXPECT_GT(bar.messageRoom().width(), bar.width() - 300 - radioPanel(window)->width());
    // The longest mode fits its panel.
    EXPECT_LE(modePanel(window)->fontMetrics().horizontalAdvance("SEARCH MODE") + 6,
              modePanel(window)->width());
}

TEST(Messages, EveryMessageIsKeptWithItsTimeTheLast200) {
    MessageLog log;
    const QDateTime start(QDate(2024, 3, 5), QTime(14, 5, 9));
    for (int n = 1; n <= 205; ++n)
        log.add(start.addSecs(n), QStringLiteral("Message %1").arg(n));
    ASSERT_EQ(log.rowCount(), 200);
    EXPECT_EQ(log.index(0).data().toString(), "2024-03-05 14:05:15  Message 6");
    EXPECT_EQ(log.index(199).data().toString(), "2024-03-05 14:08:34  Message 205");
    EXPECT_EQ(log.index(199).data(Qt::ToolTipRole).toString(), "Message 205");
}

TEST(Messages, AStatusMessageGoesIntoTheListWhichTheViewMenuAndAClickOnTheMessageOpen) {
    MainWindow window;
    window.show();
    const QString message =
        "The channel list could not be saved to /a/very/long/folder/name/that/does/not/fit/"
        "Pro2052.scb: No space left on device. Nothing was changed in the file.";
    clockStatusBar(window)->showMessage(message, 8000);
    EXPECT_EQ(clockStatusBar(window)->toolTip(), message);
    ASSERT_EQ(window.messages().rowCount(), 1);
    EXPECT_TRUE(window.messages().index(0).data().toString().endsWith("  " + message));
    EXPECT_EQ(window.messages().index(0).data(Qt::ToolTipRole).toString(), message);
    clockStatusBar(window)->clearMessage();
    EXPECT_EQ(window.messages().rowCount(), 1);

    EXPECT_EQ(messagesAction(window)->text(), "Messages");
    EXPECT_TRUE(viewMenu(window)->actions().contains(messagesAction(window)));
    EXPECT_EQ(window.messagesWindow(), nullptr);
    messagesAction(window)->trigger();
    ASSERT_NE(window.messagesWindow(), nullptr);
    EXPECT_TRUE(window.messagesWindow()->isVisible());
    EXPECT_EQ(window.messagesWindow()->windowTitle(), "Messages");
    EXPECT_EQ(window.messagesWindow()->list()->model(), &window.messages());
    window.messagesWindow()->close();

    QTest::mouseClick(clockStatusBar(window), Qt::LeftButton, {},
                      clockStatusBar(window)->messageRoom().center());
    EXPECT_TRUE(window.messagesWindow()->isVisible());
}

TEST(Messages, ASecondIdenticalWarningIsNotStackedOnTheFirst) {
    MainWindow window;
    window.show();
    const auto shownBoxes = [&window](const QString& text) {
        int shown = 0;
        for (const QMessageBox* box : window.findChildren<QMessageBox*>())
            shown += box->isVisible() && box->text() == text;
        return shown;
    };
    const QString clash = "Port 4532 is in use by another program. Choose another port on the SetUp page.";
    window.showWarning(clash);
    window.showWarning(clash);
    EXPECT_EQ(shownBoxes(clash), 1);
    window.showWarning("Another warning.");
    EXPECT_EQ(shownBoxes("Another warning."), 1);
    EXPECT_EQ(shownBoxes(clash), 1);
    // Once the first is closed, the same warning shows again.
    for (QMessageBox* box : window.findChildren<QMessageBox*>())
        if (box->text() == clash)
            box->close();
    window.showWarning(clash);
    EXPECT_EQ(shownBoxes(clash), 1);
    EXPECT_EQ(window.messages().rowCount(), 4);
}

TEST(ChannelList, NoHeadingIsCutShort) {
    ProgramOnFakeLine program;
    ASSERT_TRUE(program.controller->loadMainWindow());
    ASSERT_TRUE(program.controller->hasStarted());
    const QHeaderView& header = *channelGrid(program.window())->horizontalHeader();
    ASSERT_EQ(header.model()->headerData(1, Qt::Horizontal).toString(), "Channel");
    for (int column = 0; column < header.count(); ++column) {
        SCOPED_TRACE(header.model()->headerData(column, Qt::Horizontal).toString().toStdString());
        EXPECT_GE(header.sectionSize(column), header.sectionSizeHint(column));
    }
    // Where the heading is narrower than the column, the column keeps its own width.
    EXPECT_EQ(header.sectionSize(3), 1000 / 15);
}

} // namespace
} // namespace scanwright
