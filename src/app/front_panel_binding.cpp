#include "app/caption_button.h"
#include "app/clock_status_bar.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/main_controller.h"
#include "app/radio_key.h"
#include "radio/front_panel_keys.h"
#include "radio/tuning.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTableView>
#include <QTextEdit>

namespace scanwright {

namespace {

struct FunctionKeyBinding {
    RadioKey* FrontPanel::*key;
    FunctionKey function;
    QKeySequence shortcut;
};

// The keyboard mirrors the faceplate: the top row of function keys on F2 to F7, the bottom
// row on Shift with the same keys, the keypad on its own characters.
const FunctionKeyBinding functionKeys[] = {
    {&FrontPanel::holdKey, FunctionKey::Hold, QKeySequence(Qt::Key_F2)},
    {&FrontPanel::speedKey, FunctionKey::Speed, QKeySequence(Qt::Key_F3)},
    {&FrontPanel::searchKey, FunctionKey::Search, QKeySequence(Qt::Key_F4)},
    {&FrontPanel::serviceKey, FunctionKey::Service, QKeySequence(Qt::Key_F5)},
    {&FrontPanel::manualKey, FunctionKey::Manual, QKeySequence(Qt::Key_F6)},
    {&FrontPanel::trunkKey, FunctionKey::Trunk, QKeySequence(Qt::Key_F7)},
    {&FrontPanel::limitKey, FunctionKey::Limit, QKeySequence(Qt::SHIFT | Qt::Key_F2)},
    {&FrontPanel::dataKey, FunctionKey::Data, QKeySequence(Qt::SHIFT | Qt::Key_F3)},
    {&FrontPanel::skipKey, FunctionKey::Skip, QKeySequence(Qt::SHIFT | Qt::Key_F4)},
    {&FrontPanel::delayKey, FunctionKey::Delay, QKeySequence(Qt::SHIFT | Qt::Key_F5)},
    {&FrontPanel::shiftKey, FunctionKey::Shift, QKeySequence(Qt::SHIFT | Qt::Key_F6)},
    {&FrontPanel::scanKey, FunctionKey::Scan, QKeySequence(Qt::SHIFT | Qt::Key_F7)},
    {&FrontPanel::pointKey, FunctionKey::Point, QKeySequence(Qt::Key_Period)},
    {&FrontPanel::enterKey, FunctionKey::Enter, QKeySequence(Qt::Key_E)},
};

// A control where the user types or moves with the keys: the keys pressed there are its own.
// (A list view would otherwise let a typed digit go to the radio as a bank key.)
bool takesTyping(const QWidget* widget) {
    if (const auto* list = qobject_cast<const QComboBox*>(widget))
        return list->isEditable();
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget);
}

// The keyboard shortcuts of the radio's keys. A shortcut clicks the key on the screen, so the
// key shows itself pressed and the click runs the same way as with the mouse. While a control
// that takes typing has the focus, the shortcuts stand back and their keys go to the control.
class KeyShortcuts : public QObject {
public:
    explicit KeyShortcuts(QWidget& window)
        : QObject(&window)
        , window(window) {
        window.installEventFilter(this);
    }

    void give(RadioKey* key, const QKeySequence& sequence) {
        auto* shortcut = new QShortcut(sequence, &window);
        connect(shortcut, &QShortcut::activated, key, [key] { key->animateClick(); });
        key->setToolTip(
            QStringLiteral("%1 (key: %2)").arg(key->text(), sequence.toString(QKeySequence::NativeText)));
        sequences.append(sequence);
    }

protected:
    // Before a key can run a shortcut, the window asks the focused control (and the controls
    // around it, up to the window) whether the key is theirs; accepting the question keeps it
    // from the shortcuts and lets the key go to the control as typed.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window && event->type() == QEvent::ShortcutOverride &&
            takesTyping(window.focusWidget())) {
            // A key of the numeric keypad stands for the same character elsewhere.
            const auto* press = static_cast<QKeyEvent*>(event);
            Qt::KeyboardModifiers modifiers = press->modifiers();
            modifiers.setFlag(Qt::KeypadModifier, false);
            if (sequences.contains(QKeySequence(QKeyCombination(modifiers, Qt::Key(press->key()))))) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& window;
    QList<QKeySequence> sequences;
};

} // namespace

void MainController::bindFrontPanel() {
    MainWindow& w = *mainWindow;
    FrontPanel& panel = *w.frontPanel;
    auto* shortcuts = new KeyShortcuts(w);
    for (const FunctionKeyBinding& binding : functionKeys) {
        RadioKey* key = panel.*binding.key;
        connect(key, &QAbstractButton::clicked, this,
                [this, function = binding.function] { pressFunctionKey(radio, function); });
        shortcuts->give(key, binding.shortcut);
    }
    for (int digit = 0; digit <= 9; ++digit) {
        RadioKey* key = panel.digitKey(digit);
        connect(key, &QAbstractButton::clicked, this, [this, digit] { pressBankKey(radio, digit); });
        shortcuts->give(key, QKeySequence(Qt::Key_0 + digit));
    }
    connect(w.allBanksOnButton, &QAbstractButton::clicked, this, [this] { turnOnAllBanks(radio); });
    connect(w.unlockAllChannelsButton, &QAbstractButton::clicked, this, [this] { unlockAllChannels(radio); });

    const auto report = [&w](const TuningResult& result) {
        if (result.gotoChannelText)
            w.gotoChannelField->setText(*result.gotoChannelText);
        if (result.message.isEmpty())
            w.clockStatusBar->clearMessage();
        else
            w.clockStatusBar->showMessage(result.message, StatusMessageMs);
    };
    connect(w.tuneFrequencyButton, &QAbstractButton::clicked, this,
            [this, report, &w] { report(tuneFrequency(radio, w.tuneFrequencyField->text())); });
    connect(w.gotoChannelButton, &QAbstractButton::clicked, this,
            [this, report, &w] { report(gotoChannel(radio, w.gotoChannelField->text())); });
    connect(w.channelGrid, &QAbstractItemView::doubleClicked, this, [this, report](const QModelIndex& index) {
        // A transfer or a search holds the line: the list stays readable but sends nothing.
        if (radioSession.isLongBusy())
            return;
        // The view leaves out the grid's title row: view row r shows grid row r + 1.
        report(gotoGridChannel(radio, data.channels, index.row() + 1));
    });
}

} // namespace scanwright
