#pragma once

#include "db/data_files.h"
#include "db/edit_step.h"
#include "db/grid_model.h"
#include "db/tables.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace scanwright {

// The program's whole database: the channel, bank and trunk ID tables, their list grids, and the
// data files Pro2052.scb, Bank.dat and Pro2052.tkb in one directory (the working directory).
class Database {
public:
    explicit Database(QString directory = QDir::currentPath());

    // Read them freely; change them only through the writers below, which keep each table's list in
    // step and remember that the table holds changes the file does not.
    ChannelTable channels;
    BankTable banks;
    TrunkIdTable trunkIds;
    GridModel channelGrid; // the channel list
    GridModel trunkIdGrid; // the trunk ID list
    GridModel bankGrid;    // the bank list

    // The one writer of each table: the record goes into its slot and its row of the list shows it.
    // A slot outside the table (0 included) is refused with false and nothing changes. A channel's
    // row shows its number in the Record and Channel columns, a trunk ID's its slot number; a text
    // given for such a column is shown there instead (the download shows channel 1000 as "1000" where
    // the radio says "000", the editors show the number as typed).
    //
    // Each write of a channel or a trunk ID belongs to the step of editing that is open, or else to a
    // step of its own ("Change of channel 12"). The bank editor writes Bank.dat at once, so a bank is
    // no part of a step.
    bool setChannel(int slot, const ChannelRecord& record, const std::optional<QString>& recordColumn = {},
                    const std::optional<QString>& channelColumn = {});
    bool setTrunkId(int slot, const TrunkIdRecord& record, const std::optional<QString>& recordColumn = {});
    bool setBank(int bank, const BankRecord& record);

    // The channel or trunk ID table holds changes that its file does not: it is not where the last load
    // or save of its file left it. Undoing back to that point makes it unmodified again, undoing past it
    // or redoing beyond it modified.
    bool channelsModified() const { return channelsAt != channelsSavedAt; }
    bool trunkIdsModified() const { return trunkIdsAt != trunkIdsSavedAt; }

    // Steps of editing (see ChangeStep, which opens and ends them). When the outermost step ends with
    // changes it is given to the step listener (the window's undo stack); a step without changes is
    // dropped.
    void beginStep(const QString& name);
    void endStep();
    bool isStepOpen() const { return stepDepth > 0; }
    void renameStep(const QString& name);
    using StepListener = std::function<void(EditStep step)>;
    void setStepListener(StepListener listener);
    // Puts every slot of the step back as the step found it, or as it left it, record and row. Neither
    // is a step of its own; neither is done while a step is open.
    void undo(const EditStep& step);
    void redo(const EditStep& step);

    QString directory() const { return dataDirectory; }
    QString channelFilePath() const;
    QString bankFilePath() const;
    QString trunkIdFilePath() const;

    LoadResult loadBankFile();
    LoadResult loadChannelFile();
    LoadResult loadTrunkIdFile();
    SaveResult saveChannelFile();
    SaveResult saveTrunkIdFile();
    SaveResult saveBankFile();
    // The file was there when it was loaded but could not be read, and nothing has been saved over
    // it since: its table does not hold what the file holds, so replacing it should be asked first.
    bool couldNotRead(const QString& path) const;
    // The file was loaded without some of its lines as they are written (lines left out, or read only
    // as far as they go), and nothing has been saved over it since: the problem of that load, naming
    // the lines, so that replacing the file is asked first. Empty otherwise.
    QString loadedInPart(const QString& path) const;
    // Why the data file at `path` should not be replaced without asking: it is no longer what this
    // program last read or wrote there (another program saved it or made it). Empty when it is, when
    // it is gone, and for a file this program has not read.
    QString changedOnDisk(const QString& path) const;

    // New File: every slot 1..1000 holds its own channel number, empty texts and the number 0 in the
    // three extra fields; the channel list is laid out again (wider call sign and type columns) and
    // shows the bare numbers. Slot 0 is left as it is, and no file is written.
    void resetChannelTable();

    void layoutChannelGrid();      // 1001 rows x 8 columns
    void setChannelGridHeadings(); // "Record", "Channel", "Bank", ...
    void layoutTrunkIdGrid();      // 1001 rows x 3 columns with headings
    void layoutBankGrid();         // 21 rows x 3 columns with headings

private:
    LoadResult loaded(const QString& path, LoadResult result);
    SaveResult saved(const QString& path, SaveResult result);

    QString dataDirectory;
    std::optional<EditStep> openStep;
    int stepDepth = 0;
    StepListener stepListener;
    quint64 lastStepNumber = 0;
    // Where each table stands: the number of the last step that changed it and is not undone, and
    // where it stood when its file was last loaded or saved.
    quint64 channelsAt = 0;
    quint64 channelsSavedAt = 0;
    quint64 trunkIdsAt = 0;
    quint64 trunkIdsSavedAt = 0;
    QSet<QString> unreadFiles;
    QHash<QString, QString> filesLoadedInPart; // the problem of each load that left lines out
    QHash<QString, FileStamp> stamps;          // what each file was when last read or written
};

} // namespace scanwright
