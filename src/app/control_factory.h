#pragma once

#include <QFlags>
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QScrollBar;
class QTableView;
class QWidget;

namespace scanwright {

class CaptionButton;

// What a control does that has to wait at times: the window rests it then (ControlGate). A control
// gets its roles where its page builds it, beside its caption, rather than in a list kept elsewhere.
enum class ControlRole {
    // Sends to the radio: rests while a transfer holds the line, and while the line is not open.
    SendsToRadio = 0x1,
    // Changes or saves the lists: rests while a transfer reads or fills them.
    EditsLists = 0x2,
    // Writes a file in the data folder: rests while the program has the folder read-only.
    WritesFolder = 0x4,
    // Opens the radio's line (Apply): with SendsToRadio it rests while a transfer holds the line, but
    // not while the line is closed, which is what it mends.
    OpensLine = 0x8,
};
Q_DECLARE_FLAGS(ControlRoles, ControlRole)
Q_DECLARE_OPERATORS_FOR_FLAGS(ControlRoles)

// The roles stay with the control itself, so the gate finds every control that has some, however it
// was made.
void giveRoles(QWidget& control, ControlRoles roles);
ControlRoles rolesOf(const QWidget& control);

// Builders for the window's controls, each placed at a fixed rectangle (device-independent
// pixels) and given its program name as objectName and a name a screen reader can speak.

CaptionButton* makeButton(const QString& objectName, const QString& caption, const QRect& place,
                          QWidget* parent, ControlRoles roles = {});

QLineEdit* makeField(const QString& objectName, const QRect& place, QWidget* parent);

// An editable drop-down list, left empty (MainWindow::fillChoiceLists fills it).
QComboBox* makeChoiceList(const QString& objectName, const QRect& place, QWidget* parent);

// A caption tied to its field: the field is named by the caption's text.
QLabel* makeCaption(const QString& text, const QRect& place, QWidget* buddy, QWidget* parent);

// A hint or note: plain text, wrapped to its rectangle.
QLabel* makeNote(const QString& text, const QRect& place, QWidget* parent, int pixelSize = 10);

QGroupBox* makeFrame(const QString& objectName, const QString& title, const QRect& place, QWidget* parent);

// A list grid; its model (the title row as the header) comes later.
QTableView* makeGrid(const QString& objectName, const QString& accessibleName, const QRect& place,
                     QWidget* parent);

QListView* makeHitList(const QString& objectName, const QString& accessibleName, const QRect& place,
                       QWidget* parent);

// A horizontal record stepper over slots 0..1000.
QScrollBar* makeStepper(const QString& objectName, const QString& accessibleName, const QRect& place,
                        QWidget* parent);

} // namespace scanwright
