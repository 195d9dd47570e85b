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
    auto* page = new QWidget;

    const auto addField = [page](const QString& name, const QString& caption, int left, int width) {
        QLineEdit* field = makeField(name, QRect(left, 16, width, 20), page);
        makeCaption(caption, QRect(left, 1, width, 14), field, page);
        return field;
    };
    text18 = addField(QStringLiteral("Text18"), QStringLiteral("Rec:"), 6, 40);
    QPalette red = text18->palette();
    red.setColor(QPalette::Text, Qt::red);
    text18->setPalette(red);
    text14 = addField(QStringLiteral("Text14"), QStringLiteral("Service:"), 50, 150);
    text16 = addField(QStringLiteral("Text16"), QStringLiteral("ID:"), 204, 70);

    hScroll2 = makeStepper(QStringLiteral("HScroll2"), QStringLiteral("Trunk ID record"),
                           QRect(6, 40, 268, 14), page);
    grid2 = makeGrid(QStringLiteral("Grid2"), QStringLiteral("Trunk ID list"), QRect(6, 58, 300, 152), page);

    command24 =
        makeButton(QStringLiteral("Command24"), QStringLiteral("Update"), QRect(314, 14, 80, 24), page);
    command23 =
        makeButton(QStringLiteral("Command23"), QStringLiteral("Delete"), QRect(314, 42, 80, 24), page);
    command1 =
        makeButton(QStringLiteral("Command1"), QStringLiteral("Save File"), QRect(314, 70, 80, 24), page);

    frame6 =
        makeFrame(QStringLiteral("Frame6"), QStringLiteral("Transfer ID's"), QRect(402, 0, 320, 210), page);
    text24 = makeField(QStringLiteral("Text24"), QRect(140, 18, 52, 20), frame6);
    makeCaption(QStringLiteral("Starting at Record No."), QRect(8, 20, 130, 16), text24, frame6);
    combo2 = makeChoiceList(QStringLiteral("Combo2"), QRect(140, 44, 52, 20), frame6);
    makeCaption(QStringLiteral("Select Trunk List"), QRect(8, 46, 130, 16), combo2, frame6);
    command12 =
        makeButton(QStringLiteral("Command12"), QStringLiteral("Upload"), QRect(206, 16, 104, 24), frame6);
    command16 =
        makeButton(QStringLiteral("Command16"), QStringLiteral("Download"), QRect(206, 42, 104, 24), frame6);
    label79 = makeNote(
        QStringLiteral(
            "Put the Radio in Trunk Mode and turn off all banks except the bank You want to upload or "
            "download to. Select the ID record to start with and the radio list. If You click upload the "
            "radio trunk list will be filled with 10 ID's starting at the record no. You pick. If You "
            "click download the trunk list You selected will be downlaoded to the database starting at "
            "the record no. You selected."),
        QRect(8, 74, 304, 130), frame6);
    label79->setObjectName(QStringLiteral("Label79"));
    return page;
}

} // namespace scanwright
