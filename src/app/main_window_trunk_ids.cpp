/*
 * Builds the page on which trunk IDs are edited, listed and moved to or from the radio. Widgets
 * are placed by fixed pixel rectangles, so moving one means reworking its neighbours' numbers by
 * hand. The pointers stay in MainWindow's members for its other methods, and nothing is connected
 * or filled with data here.
 */
#include "app/caption_button.h"
#include "app/control_factory.h"
#include "app/main_window.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace scanwright {

// The trunk ID editor and list on the left, its buttons beside them and the "Transfer ID's"
// frame on the right.
QWidget* MainWindow::createTrunkIdsPage() {
    // The page has no parent yet, so it belongs to the caller until it is put into another widget.
    auto* page = new QWidget;

    // Puts a caption directly above its field, both sharing left edge and width. The caption ends
    // at y 15 and the field starts at 16: "Service:" takes QRect(50, 1, 150, 14) and its field
    // QRect(50, 16, 150, 20).
    const auto addField = [page](const QString& name, const QString& caption, int left, int width) {
        QLineEdit* field = makeField(name, QRect(left, 16, width, 20), page);
        makeCaption(caption, QRect(left, 1, width, 14), field, page);
        return field;
    };
    trunkIdRecordField = addField(QStringLiteral("Text18"), QStringLiteral("Rec:"), 6, 40);
    // Only the text role of the field's own palette is changed, so its other colours stay as they
    // were.
    QPalette red = trunkIdRecordField->palette();
    red.setColor(QPalette::Text, Qt::red);
    trunkIdRecordField->setPalette(red);
    trunkIdServiceField = addField(QStringLiteral("Text14"), QStringLiteral("Service:"), 50, 150);
    trunkIdField = addField(QStringLiteral("Text16"), QStringLiteral("ID:"), 204, 70);

    // Spans the three fields above: it starts at 6 and is 268 wide, ending at 274, where the ID
    // field ends (204 + 70).
    trunkIdStepper = makeStepper(QStringLiteral("HScroll2"), QStringLiteral("Trunk ID record"),
                                 QRect(6, 40, 268, 14), page);
    trunkIdGrid =
        makeGrid(QStringLiteral("Grid2"), QStringLiteral("Trunk ID list"), QRect(6, 58, 300, 152), page);

    // The three buttons are 24 high and placed 28 apart (14, 42, 70), which leaves gaps of 4
    // pixels.
    updateTrunkIdButton = makeButton(QStringLiteral("Command24"), QStringLiteral("Update"),
                                     QRect(314, 14, 80, 24), page, ControlRole::EditsLists);
    deleteTrunkIdButton = makeButton(QStringLiteral("Command23"), QStringLiteral("Delete"),
                                     QRect(314, 42, 80, 24), page, ControlRole::EditsLists);
    // Saving carries a second role, because it writes to the data folder as well as belonging to
    // the list editing.
    saveTrunkIdFileButton =
        makeButton(QStringLiteral("Command1"), QStringLiteral("Save File"), QRect(314, 70, 80, 24), page,
                   ControlRole::EditsLists | ControlRole::WritesFolder);

    // Ends level with the grid at y 210 (58 + 152). The rectangles below count from the frame's
    // corner, not the page's.
    transferIdsFrame =
        makeFrame(QStringLiteral("Frame6"), QStringLiteral("Transfer ID's"), QRect(402, 0, 320, 210), page);
    transferStartRecordField = makeField(QStringLiteral("Text24"), QRect(140, 18, 52, 20), transferIdsFrame);
    makeCaption(QStringLiteral("Starting at Record No."), QRect(8, 20, 130, 16), transferStartRecordField,
                transferIdsFrame);
    radioTrunkList = makeChoiceList(QStringLiteral("Combo2"), QRect(140, 44, 52, 20), transferIdsFrame);
    makeCaption(QStringLiteral("Select Trunk List"), QRect(8, 46, 130, 16), radioTrunkList, transferIdsFrame);
    uploadTrunkIdsButton = makeButton(QStringLiteral("Command12"), QStringLiteral("Upload"),
                                      QRect(206, 16, 104, 24), transferIdsFrame, ControlRole::SendsToRadio);
    downloadTrunkIdsButton = makeButton(QStringLiteral("Command16"), QStringLiteral("Download"),
                                        QRect(206, 42, 104, 24), transferIdsFrame, ControlRole::SendsToRadio);
    transferHint = makeNote(
        QStringLiteral(
            "Put the Radio in Trunk Mode and turn off all banks except the bank You want to upload or "
            "download to. Select the ID record to start with and the radio list. If You click upload the "
            "radio trunk list will be filled with 10 ID's starting at the record no. You pick. If You "
            "click download the trunk list You selected will be downlaoded to the database starting at "
            "the record no. You selected."),
        QRect(8, 74, 304, 130), transferIdsFrame);
    transferHint->setObjectName(QStringLiteral("Label79"));
    return page;
}

} // namespace scanwright
