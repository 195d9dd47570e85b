#include "app/front_panel_binder.h"

#include "app/caption_button.h"
#include "app/control_gate.h"
#include "app/display_field.h"
#include "app/front_panel.h"
#include "app/radio_key.h"
#include "app/status_reporter.h"
#include "db/data_store.h"
#include "radio/front_panel_keys.h"
#include "radio/scanner.h"
#include "radio/tuning.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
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

QColor indicatorColour(AutoIndicator indicator) {
    switch (indicator) {
    case AutoIndicator::On:
        return QColor(255, 0, 0);
    case AutoIndicator::Off:
        return QColor(255, 255, 255);
    case AutoIndicator::Default:
        break;
    }
    return {};
}

// Writing a text repaints the field (and the faceplate under it) even when the text stays the
// same; a display change mostly touches one or two of the fields, so only those are written.
template <typename Field> void showText(Field& field, const QString& text) {
    if (field.text() != text)
        field.setText(text);
}

} // namespace

FrontPanelBinder::FrontPanelBinder(FrontPanelArea area, Scanner& radio, Database& data,
                                   const ControlGate& gate, StatusReporter& status)
    : area(area)
    , radio(radio)
    , data(data)
    , gate(gate)
    , status(status) {
    connect(&radio, &Scanner::displayChanged, this, &FrontPanelBinder::render);
    render();
    bindKeys();
    bindTuning();
}

void FrontPanelBinder::bindKeys() {
    FrontPanel& panel = *area.frontPanel;
    auto* shortcuts = new KeyShortcuts(*area.window);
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
    connect(area.allBanksOnButton, &QAbstractButton::clicked, this, [this] { turnOnAllBanks(radio); });
    connect(area.unlockAllChannelsButton, &QAbstractButton::clicked, this,
            [this] { unlockAllChannels(radio); });
}

void FrontPanelBinder::bindTuning() {
    const FrontPanelArea& w = area;
    const auto report = [this](const TuningResult& result) {
        if (result.gotoChannelText)
            area.gotoChannelField->setText(*result.gotoChannelText);
        status.say(result.message);
    };
    connect(w.tuneFrequencyButton, &QAbstractButton::clicked, this,
            [this, report, &w] { report(tuneFrequency(radio, w.tuneFrequencyField->text())); });
    connect(w.gotoChannelButton, &QAbstractButton::clicked, this,
            [this, report, &w] { report(gotoChannel(radio, w.gotoChannelField->text())); });
    connect(w.channelGrid, &QAbstractItemView::doubleClicked, this, [this, report](const QModelIndex& index) {
        // A transfer holds the line: the list stays readable but sends nothing.
        if (gate.lineHeld())
            return;
        // The view leaves out the grid's title row: view row r shows grid row r + 1.
        report(gotoGridChannel(radio, data.channels, index.row() + 1));
    });
}

void FrontPanelBinder::render() {
    const DisplayState& shown = radio.display();
    const FrontPanelArea& w = area;
    FrontPanel& panel = *w.frontPanel;
    showText(*panel.channelDisplay, shown.channel);
    showText(*panel.frequencyDisplay, shown.frequency);
    showText(*panel.descriptionLine, shown.description);
    showText(*panel.bankNameLine, shown.bankName);
    showText(*w.delayLockoutPanel, shown.delayLockout);
    showText(*w.modePanel, shown.mode);
    showText(*w.bankNameHeading, shown.bankNameHeading);
    if (w.window->windowTitle() != shown.caption)
        w.window->setWindowTitle(shown.caption);
    if (const QColor colour = indicatorColour(shown.autoIndicator);
        colour.isValid() && w.autoModeIndicator->background() != colour)
        w.autoModeIndicator->setBackground(colour);
    for (int bank = 1; bank <= DisplayState::Banks; ++bank)
        showText(*panel.bankIndicator(bank), shown.bankIndicators[bank]);
}

} // namespace scanwright
