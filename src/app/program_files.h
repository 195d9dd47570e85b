#pragma once

#include <QIcon>
#include <QString>

class QWidget;

namespace scanwright {

struct FileContents;

// The files that come with the program, and what the About box says about it.

// The icon of the program's windows, the one the desktop entry shows.
QIcon programIcon();

// The help text SCANWRIGHT.TXT: the one in the data folder when it has one, else the one installed
// with the program; "" when there is neither.
QString helpTextPath(const QString& dataDirectory);

// The folder of the sample lists installed with the program (share/scanwright/samples); it may be
// missing where the program was not installed.
QString installedSamplesFolder();

// Why one of the program's own files could not be read, `what` naming it: "The help text /usr/share/...
// could not be read: it is a folder, not a file."
QString notReadText(const QString& what, const QString& path, const FileContents& file);

// The program's name and version, what it does, the data folder in use and the licence.
QString aboutText(const QString& dataDirectory);

// Shows the About box over `parent` without waiting for it to be closed.
void showAboutBox(QWidget* parent, const QString& dataDirectory);

} // namespace scanwright
