#pragma once

#include <QString>

namespace scanwright {

// A data folder the user named (--data DIR, --user-data) is ready for the program's first start there:
// made when missing, with a Zuzurivu.ini. The working folder the program was started in is not
// prepared: there a missing Zuzurivu.ini stops the start, as it says which file is wanted.
struct DataFolderReady {
    QString error;                // in plain words, naming the folder or the file; empty when ready
    bool settingsWritten = false; // Zuzurivu.ini was missing and now holds 9600 baud on port 1
};

// Makes the folder when missing and writes Zuzurivu.ini (9600,1) when it has none. The data files
// are left to start empty.
DataFolderReady prepareDataFolder(const QString& directory);

// What the status bar says once the window shows, after prepareDataFolder wrote Zuzurivu.ini.
QString settingsWrittenMessage();

} // namespace scanwright
