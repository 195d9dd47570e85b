// SIGTERM to the window ends it as Exit does, without the question about unsaved changes: the
// program ends normally and lets go of its data folder.
#include "db/data_folder_lock.h"
#include "support/files.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace scanwright {
namespace {

constexpr int WaitLimitMs = 120000;

// The window on a new data folder of `folder`, without a display.
void startWindow(QProcess& program, const QTemporaryDir& folder, const QStringList& arguments) {
    ASSERT_TRUE(folder.isValid());
    writeBytes(folder.filePath("Zuzurivu.ini"), "9600,1\r\n");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    program.start(SCANWRIGHT_PROGRAM, QStringList{"--data", folder.path()} + arguments);
    ASSERT_TRUE(program.waitForStarted(WaitLimitMs));
}

TEST(WindowSignals, SigtermEndsTheWindowAsExitDoes) {
    QTemporaryDir folder;
    QProcess program;
    const QString shot = folder.filePath("shot.png");
    ASSERT_NO_FATAL_FAILURE(
        startWindow(program, folder, {"--simulate", "--skip-prompt", "--screenshot", shot}));
    // The screenshot is taken once the window shows: from then on it runs its event loop.
    QByteArray out;
    while (!out.contains('\n') && program.waitForReadyRead(WaitLimitMs))
        out += program.readAllStandardOutput();
    ASSERT_EQ(out, QDir::toNativeSeparators(shot).toUtf8() + "\n")
        << program.readAllStandardError().toStdString();
    ASSERT_TRUE(QFile::exists(folder.filePath(DataFolderLock::FileName)));

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(WaitLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_FALSE(QFile::exists(folder.filePath(DataFolderLock::FileName)));
}

// The connect prompt runs before the window's event loop: the signal ends the prompt and the program,
// and the window never shows.
TEST(WindowSignals, SigtermEndsTheStartWhileTheConnectPromptShows) {
    QTemporaryDir folder;
    QProcess program;
    ASSERT_NO_FATAL_FAILURE(
        startWindow(program, folder, {"--offline", "--screenshot", folder.filePath("shot.png")}));
    // The folder is taken once the signals are watched, just before the prompt shows.
    const QString lock = folder.filePath(DataFolderLock::FileName);
    const QDeadlineTimer limit(WaitLimitMs);
    while (!QFile::exists(lock) && !limit.hasExpired() && !program.waitForFinished(20)) {
    }
    ASSERT_TRUE(QFile::exists(lock)) << program.readAllStandardError().toStdString();

    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_TRUE(program.waitForFinished(WaitLimitMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_EQ(program.readAllStandardOutput(), QByteArray()); // no screenshot: the window never showed
    EXPECT_FALSE(QFile::exists(lock));
}

} // namespace
} // namespace scanwright
