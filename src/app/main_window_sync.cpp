#include "app/caption_button.h"
#include "app/control_factory.h"
#include "app/main_window.h"

#include <QLabel>

namespace scanwright {

// Above the CSV buttons, where the channel list's hint leaves room: the list compared with the radio,
// and only what differs sent.
void MainWindow::addSyncButtons(QWidget* frequenciesPage) {
    channelListHint->setGeometry(514, 100, 206, 42);
    compareWithRadioButton =
        makeButton(QStringLiteral("CommandCompareRadio"), QStringLiteral("Compare with Radio"),
                   QRect(514, 144, 100, 24), frequenciesPage, ControlRole::SendsToRadio);
    compareWithRadioButton->setToolTip(
        QStringLiteral("Read the radio's channels and list those an upload would change"));
    uploadChangesButton = makeButton(QStringLiteral("CommandUploadChanges"), QStringLiteral("Upload Changes"),
                                     QRect(620, 144, 100, 24), frequenciesPage, ControlRole::SendsToRadio);
    uploadChangesButton->setToolTip(
        QStringLiteral("Send only the channels the radio holds otherwise, then read them back"));
}

} // namespace scanwright
