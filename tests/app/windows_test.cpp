/*
 * Checks the connect prompt, the files window and the clock status bar on their own, with no main
 * window or controller behind them. The prompt is run as a modal dialog and answered from a timer.
 * The clock tests hand fixed moments to showMoment, which sets both panels and starts the timer
 * for the next change, so none of them waits for real time. They replace the default locale of the
 * whole process before making the bar and set it back to the system's at their end.
 */
#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/connect_prompt.h"
#include "app/files_window.h"

#include <QDateTime>
#include <QLabel>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace scanwright {
namespace {

TEST(ConnectPrompt, ShowsTheTitlesAndTheInstruction) {
    ConnectPrompt prompt;
    EXPECT_EQ(prompt.objectName(), "Form2");
    EXPECT_EQ(prompt.windowTitle(), "Scanwright 2052");
    EXPECT_FALSE(prompt.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Equal smallest and largest sizes mean that the prompt cannot be resized.
    EXPECT_EQ(prompt.minimumSize(), prompt.maximumSize());

    QStringList texts;
    for (const QLabel* label : prompt.findChildren<QLabel*>()) {
        texts << label->text();
    }
    // The texts are compared in the order findChildren returns the labels, so rearranging the
    // labels can fail this as well as rewording them.
    EXPECT_EQ(texts,
              (QStringList{"Scanwright  2052 For Windows V.1", "Radio and  Data Control for the RS Pro-2052",
                           "Press and hold the Remote Button on The Radio for 2 seconds to connect."}));
    EXPECT_EQ(prompt.continueButton->objectName(), "Command1");
    EXPECT_EQ(prompt.continueButton->text(), "Continue");
    EXPECT_EQ(prompt.continueButton->accessibleName(), "Continue");
}

TEST(ConnectPrompt, ContinueAcceptsAndClosingRejects) {
    {
        ConnectPrompt prompt;
        // exec blocks until the dialog ends, so the click is queued beforehand and delivered by
        // the dialog's own event loop.
        QTimer::singleShot(0, prompt.continueButton,
                           [&prompt] { QTest::mouseClick(prompt.continueButton, Qt::LeftButton); });
        EXPECT_EQ(prompt.exec(), QDialog::Accepted);
        EXPECT_FALSE(prompt.isVisible());
    }
    {
        ConnectPrompt prompt;
        QTimer::singleShot(0, &prompt, [&prompt] { prompt.close(); });
        EXPECT_EQ(prompt.exec(), QDialog::Rejected);
    }
}

TEST(FilesWindow, IsASmallCaptionedPictureWithoutControls) {
    FilesWindow files;
    EXPECT_EQ(files.objectName(), "Form3");
    EXPECT_EQ(files.windowTitle(), "Files");
    // The division gives 135 by 99 pixels.
    EXPECT_EQ(files.size(), QSize(2025 / 15, 1485 / 15));
    EXPECT_TRUE(files.findChildren<QWidget*>().isEmpty());
    EXPECT_FALSE(files.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

TEST(ClockStatusBar, ShowsTheDateAndTheTimeOfDayInTheLocalForm) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ClockStatusBar bar;
    bar.showMoment(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9)));
    EXPECT_EQ(bar.datePanel()->text(), "3/5/24");
    EXPECT_EQ(bar.timePanel()->text(), "2:05 PM");
    EXPECT_EQ(bar.objectName(), "StatusBar1");
    QLocale::setDefault(QLocale::system());
}

TEST(ClockStatusBar, WakesAtTheTurnOfTheMinuteAndThenShowsTheNewOne) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ClockStatusBar bar;
    struct Case {
        const char* name;
        QDateTime moment; // what showMoment is given, as the timer would give it
        const char* date;
        const char* time;
        int wakeInMs;
    };
    // The wait is what remains of the minute: at 9.250 seconds past, 60000 - 9250 = 50750 ms.
    // Exactly at the turn it is a full 60000 and not 0, which would wake the bar again at once.
    // Woken 2 ms early, the bar still shows the old minute and waits those 2 ms.
    const Case cases[] = {
        {"within a minute", QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9, 250)), "3/5/24", "2:05 PM", 50750},
        {"at its turn", QDateTime(QDate(2024, 3, 5), QTime(14, 6, 0)), "3/5/24", "2:06 PM", 60000},
        {"woken a little early", QDateTime(QDate(2024, 3, 5), QTime(14, 6, 59, 998)), "3/5/24", "2:06 PM", 2},
        {"before midnight", QDateTime(QDate(2024, 3, 5), QTime(23, 59, 30)), "3/5/24", "11:59 PM", 30000},
        {"past midnight", QDateTime(QDate(2024, 3, 6), QTime(0, 0, 0, 1)), "3/6/24", "12:00 AM", 59999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bar serves all the cases, so the timer still running from the case before must
        // be set anew.
        bar.showMoment(c.moment);
        EXPECT_EQ(bar.datePanel()->text(), c.date);
        EXPECT_EQ(bar.timePanel()->text(), c.time);
        const QTimer& timer = bar.clockTimer();
        EXPECT_TRUE(timer.isActive());
        EXPECT_TRUE(timer.isSingleShot());
        // Qt's coarse timers may be off by 5 percent, which is up to 3 seconds in a minute.
        EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);
        EXPECT_EQ(timer.interval(), c.wakeInMs);
    }
    QLocale::setDefault(QLocale::system());
}

TEST(ClockStatusBar, WakesEverySecondWhereTheLocalTimeShowsSeconds) {
    QLocale::setDefault(QLocale::c()); // short time "HH:mm:ss"
    ClockStatusBar bar;
    bar.showMoment(QDateTime(QDate(2024, 3, 5), QTime(14, 5, 9, 250)));
    EXPECT_EQ(bar.timePanel()->text(), "14:05:09");
    // With seconds shown, the wait runs to the next full second: 1000 - 250 = 750 ms.
    EXPECT_EQ(bar.clockTimer().interval(), 750);
    QLocale::setDefault(QLocale::system());
}

} // namespace
} // namespace scanwright
