/*
 * Builds the controls for the serial port, the priority channel and the bank table. Positions are
 * fixed pixels measured from the parent, which is the page or the bank frame, and the strip at the
 * lower left goes to addRigControlSetting. The port, speed and bank type lists get their entries
 * later from fillChoiceLists. letPagesGrow takes the bank frame's size set here as its starting
 * point, so it must run after this.
 */
#include "app/caption_button.h"
#include "app/control_factory.h"
#include "app/device_choice_list.h"
#include "app/fonts.h"
#include "app/main_window.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace scanwright {

// Port and priority channel settings on the left, the "Bank Data" frame on the right.
QWidget* MainWindow::createSetUpPage() {
    auto* page = new QWidget;

    portList = makeChoiceList(QStringLiteral("Combo5"), QRect(6, 17, 56, 22), page);
    makeCaption(QStringLiteral("Com Port"), QRect(6, 2, 60, 14), portList, page);
    speedList = makeChoiceList(QStringLiteral("Combo6"), QRect(68, 17, 72, 22), page);
    makeCaption(QStringLiteral("Com Speed"), QRect(68, 2, 72, 14), speedList, page);
    applyPortButton = makeButton(QStringLiteral("Command21"), QStringLiteral("Apply"), QRect(148, 16, 64, 24),
                                 page, ControlRole::SendsToRadio | ControlRole::OpensLine);
    // Two buttons on this page read Apply, so each gets an accessible name that tells them apart.
    applyPortButton->setAccessibleName(QStringLiteral("Apply port settings"));
    portDeviceList = new DeviceChoiceList(page);
    portDeviceList->setObjectName(QStringLiteral("ComboDevice"));
    portDeviceList->setGeometry(48, 41, 202, 22);
    // The entries name whole device paths and their makers: the open list may be wider than the page.
    portDeviceList->view()->setMinimumWidth(360);
    portDeviceList->setToolTip(QStringLiteral("The serial device used for the port number; Apply ties the "
                                              "chosen one to it"));
    makeCaption(QStringLiteral("Device"), QRect(6, 44, 40, 14), portDeviceList, page);

    // One row of the priority settings: caption, field and range side by side. The 16 pixel labels
    // sit 2 lower than the 20 pixel field, which centres them: for top 66 the field spans 66 to 86
    // and the labels 68 to 84.
    const auto addSetting = [page](const QString& name, const QString& caption, const QString& range,
                                   int top) {
        QLineEdit* field = makeField(name, QRect(154, top, 46, 20), page);
        field->setText(QStringLiteral("1"));
        // The range is display text: changing it alters the tooltip and the label, not what the
        // field accepts.
        field->setToolTip(range);
        makeCaption(caption, QRect(6, top + 2, 146, 16), field, page);
        auto* hint = new QLabel(range, page);
        hint->setGeometry(204, top + 2, 46, 16);
        return field;
    };
    priorityChannelField = addSetting(QStringLiteral("Text13"), QStringLiteral("Set Priority on Channel:"),
                                      QStringLiteral("1-1000"), 66);
    priorityBankField =
        addSetting(QStringLiteral("Text15"), QStringLiteral("On Bank No.:"), QStringLiteral("1-20"), 90);
    applyPriorityButton = makeButton(QStringLiteral("Command22"), QStringLiteral("Apply"),
                                     QRect(154, 114, 64, 24), page, ControlRole::SendsToRadio);
    applyPriorityButton->setAccessibleName(QStringLiteral("Apply priority channel"));

    // The note ends at 138 + 34 = 172, where the rig control row starts, so a taller note means
    // moving that row too.
    trunkTypeNote = makeNote(
        QStringLiteral("It is important to set the trunk type or Scanwright will not know how to set "
                       "the banks when You upload the frequencies to the Radio."),
        QRect(6, 138, 244, 34), page, 10);
    trunkTypeNote->setObjectName(QStringLiteral("Label77"));
    addRigControlSetting(page);

    bankDataFrame =
        makeFrame(QStringLiteral("Frame5"), QStringLiteral("Bank Data"), QRect(256, 0, 466, 210), page);
    bankNumberField = makeField(QStringLiteral("Text22"), QRect(8, 31, 40, 20), bankDataFrame);
    makeCaption(QStringLiteral("Bank"), QRect(8, 16, 40, 14), bankNumberField, bankDataFrame);
    bankNameField = makeField(QStringLiteral("Text23"), QRect(52, 31, 150, 20), bankDataFrame);
    bankNameHeading =
        makeCaption(QStringLiteral("Bank Name"), QRect(52, 16, 150, 14), bankNameField, bankDataFrame);
    bankNameHeading->setObjectName(QStringLiteral("Label40"));
    bankTypeList = makeChoiceList(QStringLiteral("Combo4"), QRect(206, 31, 52, 20), bankDataFrame);
    makeCaption(QStringLiteral("Type"), QRect(206, 16, 52, 14), bankTypeList, bankDataFrame);
    // Banks have no separate save button here, so Update carries both the list and the folder
    // role.
    updateBankButton =
        makeButton(QStringLiteral("Command36"), QStringLiteral("Update"), QRect(266, 29, 76, 24),
                   bankDataFrame, ControlRole::EditsLists | ControlRole::WritesFolder);
    // The list ends at 58 + 146 = 204, 6 pixels above the frame's bottom; letPagesGrow deepens
    // both, which keeps that margin.
    bankGrid =
        makeGrid(QStringLiteral("Grid3"), QStringLiteral("Bank list"), QRect(8, 58, 232, 146), bankDataFrame);

    auto* legendTitle = new QLabel(QStringLiteral("Trunking Legend"), bankDataFrame);
    legendTitle->setGeometry(254, 60, 150, 16);
    // The numbers must match the entries of bankTypeList, 0 to 6, so a new type means changing
    // fillChoiceLists too.
    auto* legend =
        new QLabel(QStringLiteral("0 = Conv.\n1 = E1\n2 = E2-800\n3 = E2-900\n4 = E2-UHF\n5 - E2-HI\n"
                                  "6 = Edacs"),
                   bankDataFrame);
    legend->setTextFormat(Qt::PlainText);
    legend->setFont(uiFont(11, false));
    // A label centres its text vertically by default; top alignment keeps the legend right under
    // its title.
    legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    legend->setGeometry(262, 78, 150, 100);
    return page;
}

} // namespace scanwright
