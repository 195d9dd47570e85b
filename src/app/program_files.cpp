/*
 * Locates the files installed with the program and words what is said about them and about the
 * program. Installed paths are worked out from the folder of the running executable, so they
 * follow the program when the whole installation is moved.
 */
#include "app/program_files.h"

#include "db/file_access.h"
#include "scanwright/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

namespace scanwright {

namespace {

const QString HelpFileName = QStringLiteral("SCANWRIGHT.TXT");

} // namespace

QIcon programIcon() {
    return QIcon(QStringLiteral(":/io.github.scanwright.Scanwright.svg"));
}

QString helpTextPath(const QString& dataDirectory) {
    const QString inDataFolder = QDir(dataDirectory).absoluteFilePath(HelpFileName);
    if (QFileInfo::exists(inDataFolder))
        return inDataFolder;
    // cleanPath folds any ".." steps, leaving a path that reads well when shown.
    const QString installed =
        QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                            .filePath(QLatin1String(HelpFolderFromProgram) + u'/' + HelpFileName));
    // An empty string tells the caller that neither place has the file.
    return QFileInfo::exists(installed) ? installed : QString();
}

QString installedSamplesFolder() {
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath())
                               .filePath(QLatin1String(HelpFolderFromProgram) + QStringLiteral("/samples")));
}

// For use only after a failed read: a missing file gets fixed words, and any other state is
// explained by the reason stored in `file`.
QString notReadText(const QString& what, const QString& path, const FileContents& file) {
    return QStringLiteral("%1 %2 could not be read: %3.")
        .arg(what, QDir::toNativeSeparators(path),
             file.state == FileContents::State::Missing ? QStringLiteral("there is no such file")
                                                        : file.reason);
}

QString aboutText(const QString& dataDirectory) {
    return QStringLiteral("%1 %2\n\n"
                          "Remote control and channel database for the PRO-2052 scanner.\n\n"
                          "Data folder: %3\n\n"
                          "Copyright (c) 2026 The Scanwright developers.\n"
                          "Free software under the MIT licence.")
        .arg(QLatin1String(ProgramName), QLatin1String(ProgramVersion),
             QDir::toNativeSeparators(dataDirectory));
}

void showAboutBox(QWidget* parent, const QString& dataDirectory) {
    // open() returns at once, so the box must outlive this function. It is created on the heap and
    // deletes itself when closed.
    auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("About Scanwright"),
                                aboutText(dataDirectory), QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("aboutBox"));
    // Takes the place of the standard information symbol given to the constructor.
    box->setIconPixmap(programIcon().pixmap(64, 64));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace scanwright
