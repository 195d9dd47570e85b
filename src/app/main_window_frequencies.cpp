/*
 * Builds the page for viewing and editing the channel list, with its controls at fixed pixel
 * positions. The controls become children of the page, while members keep the pointers that
 * letPagesGrow and bindKeys use, so those two must run after this. The positions are also the
 * design size from which letPagesGrow stretches the page.
 */
#include "app/caption_button.h"
#include "app/control_factory.h"
#include "app/find_bar.h"
#include "app/main_window.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

#include <algorithm>

namespace scanwright {

// The channel editor in a row along the top, the channel list below it and the editor's
// buttons to the right of the list.
QWidget* MainWindow::createFrequenciesPage() {
    // The page has no parent yet; whoever receives it takes over ownership.
    auto* page = new QWidget;

    struct EditorColumn {
        QString caption;
        int left;
        int width;
    };
    // A caption may be wider than its field, but not reach past the row of fields.
    constexpr int editorRight = 506;
    const auto addField = [page](const QString& name, const EditorColumn& column) {
        QLineEdit* field = makeField(name, QRect(column.left, 16, column.width, 20), page);
        // A caption gets 20 pixels more than its field, up to the row's right edge: Frequency gets
        // 74 + 20 = 94, but Description min(218, 506 - 308) = 198.
        const int captionWidth = std::min(column.width + 20, editorRight - column.left);
        makeCaption(column.caption, QRect(column.left, 1, captionWidth, 14), field, page);
        return field;
    };
    channelNumberField = addField(QStringLiteral("Text1"), {QStringLiteral("Chan:"), 6, 46});
    channelBankField = addField(QStringLiteral("Text2"), {QStringLiteral("Bank:"), 56, 36});
    channelBankField->setReadOnly(true);
    channelFrequencyField = addField(QStringLiteral("Text3"), {QStringLiteral("Frequency:"), 96, 74});
    channelCallSignField = addField(QStringLiteral("Text4"), {QStringLiteral("Callsign:"), 174, 74});
    channelTypeList = makeChoiceList(QStringLiteral("Combo1"), QRect(252, 16, 52, 20), page);
    makeCaption(QStringLiteral("Type:"), QRect(252, 1, 52, 14), channelTypeList, page);
    // 308 + 198 = 506 is also the right edge of the stepper and the list, and letPagesGrow widens
    // all three alike.
    channelDescriptionField = addField(QStringLiteral("Text5"), {QStringLiteral("Description:"), 308, 198});

    channelStepper = makeStepper(QStringLiteral("HScroll1"), QStringLiteral("Channel record"),
                                 QRect(6, 40, 500, 14), page);
    // The list must stay a direct child of the page: letPagesGrow and bindKeys find the page as
    // its parent.
    channelGrid =
        makeGrid(QStringLiteral("Grid1"), QStringLiteral("Channel list"), QRect(6, 58, 500, 152), page);
    channelFindBar = new FindBar(channelGrid, page);

    updateChannelButton = makeButton(QStringLiteral("Command5"), QStringLiteral("Update"),
                                     QRect(514, 14, 100, 24), page, ControlRole::EditsLists);
    deleteChannelButton = makeButton(QStringLiteral("Command3"), QStringLiteral("Delete"),
                                     QRect(620, 14, 100, 24), page, ControlRole::EditsLists);
    // Ctrl+S clicks this button in bindKeys, so the shortcut does nothing while the button is
    // disabled.
    saveChannelFileButton =
        makeButton(QStringLiteral("Command2"), QStringLiteral("Save File"), QRect(514, 42, 100, 24), page,
                   ControlRole::EditsLists | ControlRole::WritesFolder);
    newChannelFileButton = makeButton(QStringLiteral("Command8"), QStringLiteral("New File"),
                                      QRect(620, 42, 100, 24), page, ControlRole::EditsLists);
    printChannelsButton =
        makeButton(QStringLiteral("Command4"), QStringLiteral("Print"), QRect(514, 70, 100, 24), page);
    gotoRecordButton =
        makeButton(QStringLiteral("Command7"), QStringLiteral("Goto"), QRect(620, 70, 50, 24), page);
    gotoRecordField = makeField(QStringLiteral("Text17"), QRect(674, 72, 46, 20), page);
    gotoRecordField->setAccessibleName(QStringLiteral("Goto record"));

    channelListHint = makeNote(
        QStringLiteral(
            "Single Click to load a channel in editor.      Double click to set scanner on channel."),
        QRect(514, 106, 206, 60), page, 11);
    channelListHint->setObjectName(QStringLiteral("Label76"));
    addCsvButtons(page);
    // Needs channelListHint to exist: it shrinks the hint to end at 142 so that its own buttons
    // fit at 144.
    addSyncButtons(page);
    return page;
}

} // namespace scanwright
