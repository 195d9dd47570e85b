#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/main_controller.h"
#include "app/radio_key.h"
#include "radio/front_panel_keys.h"
#include "radio/tuning.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QShortcut>
#include <QTableView>

namespace scanwright {

namespace {

struct FunctionKeyBinding {
    RadioKey* MainWindow::*key;
    FunctionKey function;
    QKeySequence shortcut;
};

// The keyboard mirrors the faceplate: the top row of function keys on F2 to F7, the bottom
// row on Shift with the same keys, the keypad on its own characters.
const FunctionKeyBinding functionKeys[] = {
    {&MainWindow::ssPanel2, FunctionKey::Hold, QKeySequence(Qt::Key_F2)},
    {&MainWindow::ssPanel5, FunctionKey::Speed, QKeySequence(Qt::Key_F3)},
    {&MainWindow::ssPanel6, FunctionKey::Search, QKeySequence(Qt::Key_F4)},
    {&MainWindow::ssPanel7, FunctionKey::Service, QKeySequence(Qt::Key_F5)},
    {&MainWindow::ssPanel8, FunctionKey::Manual, QKeySequence(Qt::Key_F6)},
    {&MainWindow::ssPanel3, FunctionKey::Trunk, QKeySequence(Qt::Key_F7)},
    {&MainWindow::ssPanel4, FunctionKey::Limit, QKeySequence(Qt::SHIFT | Qt::Key_F2)},
    {&MainWindow::ssPanel9, FunctionKey::Data, QKeySequence(Qt::SHIFT | Qt::Key_F3)},
    {&MainWindow::ssPanel10, FunctionKey::Skip, QKeySequence(Qt::SHIFT | Qt::Key_F4)},
    {&MainWindow::ssPanel11, FunctionKey::Delay, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
    {&MainWindow::ssPanel12, FunctionKey::Shift, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    {&MainWindow::ssPanel1, FunctionKey::Scan, QKeySequence(Qt::SHIFT | Qt::Key_F7)},
    {&MainWindow::ssPanel22, FunctionKey::Point, QKeySequence(Qt::Key_Period)},
    {&MainWindow::ssPanel24, FunctionKey::Enter, QKeySequence(Qt::Key_E)},
};

struct DigitKeyBinding {
    RadioKey* MainWindow::*key;
    int digit;
};

const DigitKeyBinding digitKeys[] = {
    {&MainWindow::ssPanel13, 1}, {&MainWindow::ssPanel14, 2}, {&MainWindow::ssPanel15, 3},
    {&MainWindow::ssPanel16, 4}, {&MainWindow::ssPanel17, 5}, {&MainWindow::ssPanel18, 6},
    {&MainWindow::ssPanel19, 7}, {&MainWindow::ssPanel20, 8}, {&MainWindow::ssPanel21, 9},
    {&MainWindow::ssPanel23, 0},
};

// A shortcut clicks the key on the screen, so the key shows itself pressed and the click runs
// the same way as with the mouse. A text field that takes the character keeps it.
void giveShortcut(MainWindow& window, RadioKey* key, const QKeySequence& sequence) {
    auto* shortcut = new QShortcut(sequence, &window);
    QObject::connect(shortcut, &QShortcut::activated, key, [key] { key->animateClick(); });
    key->setToolTip(
        QStringLiteral("%1 (key: %2)").arg(key->text(), sequence.toString(QKeySequence::NativeText)));
}

} // namespace

void MainController::bindFrontPanel() {
    MainWindow& w = *mainWindow;
    for (const FunctionKeyBinding& binding : functionKeys) {
        RadioKey* key = w.*binding.key;
        connect(key, &QAbstractButton::clicked, this,
                [this, function = binding.function] { pressFunctionKey(radio, function); });
        giveShortcut(w, key, binding.shortcut);
    }
    for (const DigitKeyBinding& binding : digitKeys) {
        RadioKey* key = w.*binding.key;
        connect(key, &QAbstractButton::clicked, this,
                [this, digit = binding.digit] { pressBankKey(radio, digit); });
        giveShortcut(w, key, QKeySequence(Qt::Key_0 + binding.digit));
    }
    connect(w.command10, &QAbstractButton::clicked, this, [this] { turnOnAllBanks(radio); });
    connect(w.command9, &QAbstractButton::clicked, this, [this] { unlockAllChannels(radio); });

    const auto report = [&w](const TuningResult& result) {
        if (result.gotoChannelText)
            w.text6->setText(*result.gotoChannelText);
        if (result.message.isEmpty())
            w.statusBar1->clearMessage();
        else
            w.statusBar1->showMessage(result.message, StatusMessageMs);
    };
    connect(w.command27, &QAbstractButton::clicked, this,
            [this, report, &w] { report(tuneFrequency(radio, w.text19->text())); });
    connect(w.command26, &QAbstractButton::clicked, this,
            [this, report, &w] { report(gotoChannel(radio, w.text6->text())); });
    connect(w.grid1, &QAbstractItemView::doubleClicked, this, [this, report](const QModelIndex& index) {
        // A transfer or a search holds the line: the list stays readable but sends nothing.
        if (radioSession.isLongBusy())
            return;
        // The view leaves out the grid's title row: view row r shows grid row r + 1.
        report(gotoGridChannel(radio, data.channels, index.row() + 1));
    });
}

} // namespace scanwright
