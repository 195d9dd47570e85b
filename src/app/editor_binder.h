#pragma once

#include "app/window_areas.h"

#include <QObject>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace scanwright {

class ControlGate;
class Database;
class FilesWindow;
class StatusReporter;
struct Prompts;

// The question before the window closes with changes unsaved: Save (Alt+S, the default), Discard (Alt+D)
// or Cancel (Escape).
std::unique_ptr<QMessageBox> saveQuestionBox(QWidget* parent, const QString& question);

// The three lists and their editors: the channel editor with Find, Save File, New File and Print on the
// "Frequencies" page, the trunk ID editor on the "Trunk ID's" page, the bank editor on the SetUp page;
// and the question before the window closes with changes unsaved.
class EditorBinder : public QObject {
    Q_OBJECT
public:
    EditorBinder(EditorsArea area, Database& data, FilesWindow& filesWindow, const ControlGate& gate,
                 StatusReporter& status, Prompts& prompts);

    // Asked before the window closes; false keeps it open.
    bool confirmClose();

    // The lists a Save File writes.
    enum class List { Channels, TrunkIds };

private:
    void bindGrids();
    void bindChannelEditor();
    void bindFind();
    void bindBankEditor();
    void bindTrunkIdEditor();
    // True when the data file may be written: the program is not read-only, and the file is as the
    // program read it, or the user agrees to replace the one that could not be read or that another
    // program has changed since.
    bool mayReplace(const QString& path);
    // Save File; false, with the reason told, when the file was not written.
    bool save(List list);
    void printChannelReport();

    EditorsArea area;
    Database& data;
    FilesWindow& filesWindow;
    const ControlGate& gate;
    StatusReporter& status;
    Prompts& prompts;
};

} // namespace scanwright
