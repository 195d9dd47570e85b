/*
 * Makes sure the data folder and its port settings file exist, and supplies the message for a
 * newly written settings file. The folder has to come first, since the settings are written into
 * it.
 */
#include "app/data_folder.h"

#include "app/main_controller.h"
#include "app/port_settings.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>
#include <system_error>

namespace scanwright {

DataFolderReady prepareDataFolder(const QString& directory) {
    const QString shown = QDir::toNativeSeparators(directory);
    const auto cannotMake = [&shown](const QString& reason) {
        return DataFolderReady{QStringLiteral("The data folder %1 could not be made: %2.").arg(shown, reason),
                               false};
    };
    const QFileInfo folder(directory);
    // Caught before the folder is made, so the user gets a plain reason instead of the system's
    // error text.
    if (folder.exists() && !folder.isDir())
        return cannotMake(QStringLiteral("it is a file, not a folder"));
    std::error_code failure;
    // Makes missing parent folders too, and an existing folder is no error. The error_code form
    // reports failure without throwing.
    std::filesystem::create_directories(QFile::encodeName(directory).toStdString(), failure);
    if (failure)
        return cannotMake(QString::fromLocal8Bit(failure.message()));
    const QString settingsPath = QDir(directory).filePath(MainController::SettingsFileName);
    // Existing settings are never overwritten; the empty result means no error and nothing new
    // written.
    if (QFileInfo::exists(settingsPath))
        return {};
    if (const QString reason = writePortSettings(settingsPath, LineSettings{}); !reason.isEmpty())
        return {QStringLiteral("The port settings file %1 could not be written: %2.")
                    .arg(QDir::toNativeSeparators(settingsPath), reason),
                false};
    return {{}, true};
}

// Port and speed are fixed words here, so a change to the LineSettings defaults written above must
// be made here too.
QString settingsWrittenMessage() {
    // The bar has little room: what happened comes first.
    return QStringLiteral("New Zuzurivu.ini: port 1 at 9600 baud. Choose the radio's port and speed on the "
                          "SetUp page and press Apply.");
}

} // namespace scanwright
