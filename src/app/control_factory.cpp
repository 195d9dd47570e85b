/*
 * Builds the window's controls at fixed places and tags them with the roles that decide when they
 * must rest. The make functions create a Qt widget under the given parent, which then owns it, so
 * callers must not delete it while the parent lives. Roles are kept as a dynamic property on the
 * widget, written by giveRoles() and read back by rolesOf(), so code that walks the window's
 * widgets needs no separate list.
 */
#include "app/control_factory.h"

#include "app/caption_button.h"
#include "app/fonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QTableView>

namespace scanwright {

namespace {

// Writer and reader share this one name; a property under another spelling would read as no roles.
const char* const RolesProperty = "scanwrightRoles";

} // namespace

// Replaces earlier roles rather than adding to them. The flags are stored as one int: SendsToRadio
// with OpensLine is 0x1 | 0x8 = 9.
void giveRoles(QWidget& control, ControlRoles roles) {
    control.setProperty(RolesProperty, roles.toInt());
}

// A widget that was never given roles has no such property; the invalid variant converts to 0,
// which means no roles.
ControlRoles rolesOf(const QWidget& control) {
    return ControlRoles::fromInt(control.property(RolesProperty).toInt());
}

CaptionButton* makeButton(const QString& objectName, const QString& caption, const QRect& place,
                          QWidget* parent, ControlRoles roles) {
    auto* button = new CaptionButton(caption, parent);
    button->setObjectName(objectName);
    button->setGeometry(place);
    // Leaving the property unset reads the same as storing 0, so buttons without roles need none.
    if (roles)
        giveRoles(*button, roles);
    return button;
}

QLineEdit* makeField(const QString& objectName, const QRect& place, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setGeometry(place);
    return field;
}

QComboBox* makeChoiceList(const QString& objectName, const QRect& place, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    list->setEditable(true);
    // Typed texts are used as they stand; they must not become entries of the list.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->setGeometry(place);
    return list;
}

// The buddy must not be null, since its accessible name is set here, and it has to be built before
// its caption.
QLabel* makeCaption(const QString& text, const QRect& place, QWidget* buddy, QWidget* parent) {
    auto* caption = new QLabel(text, parent);
    caption->setTextFormat(Qt::PlainText);
    caption->setGeometry(place);
    caption->setBuddy(buddy);
    // A combo box would otherwise be named by its current entry.
    buddy->setAccessibleName(text);
    return caption;
}

QLabel* makeNote(const QString& text, const QRect& place, QWidget* parent, int pixelSize) {
    auto* note = new QLabel(text, parent);
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    // A QLabel centres its text vertically by default; a short note would then float in the middle
    // of its rectangle.
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    note->setFont(uiFont(pixelSize, false));
    note->setGeometry(place);
    return note;
}

// Controls given this frame as parent are placed relative to its top left corner, not the
// window's, and are disabled along with it.
QGroupBox* makeFrame(const QString& objectName, const QString& title, const QRect& place, QWidget* parent) {
    auto* frame = new QGroupBox(title, parent);
    frame->setObjectName(objectName);
    frame->setGeometry(place);
    return frame;
}

QTableView* makeGrid(const QString& objectName, const QString& accessibleName, const QRect& place,
                     QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setAccessibleName(accessibleName);
    grid->setGeometry(place);
    grid->setFont(uiFont(11, false));
    // Column 0 numbers the rows itself; row 0 of the grid is the title row, shown as the header.
    grid->verticalHeader()->hide();
    // Rows are 16 pixels high to hold one line of the 11-pixel font; wrapping is turned off below
    // for the same reason.
    grid->verticalHeader()->setDefaultSectionSize(16);
    grid->horizontalHeader()->setFont(uiFont(10));
    // Otherwise the heading of the selected cell's column would be highlighted.
    grid->horizontalHeader()->setHighlightSections(false);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setWordWrap(false);
    return grid;
}

QListView* makeHitList(const QString& objectName, const QString& accessibleName, const QRect& place,
                       QWidget* parent) {
    auto* list = new QListView(parent);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setGeometry(place);
    list->setFont(uiFont(11, false));
    return list;
}

QScrollBar* makeStepper(const QString& objectName, const QString& accessibleName, const QRect& place,
                        QWidget* parent) {
    auto* stepper = new QScrollBar(Qt::Horizontal, parent);
    stepper->setObjectName(objectName);
    stepper->setAccessibleName(accessibleName);
    stepper->setGeometry(place);
    // Both ends count, so there are 1001 positions. Steps stop at the ends: a page step from 995
    // gives 1000, not 1005.
    stepper->setRange(0, 1000);
    stepper->setSingleStep(1);
    stepper->setPageStep(10);
    return stepper;
}

} // namespace scanwright
