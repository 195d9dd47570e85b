#pragma once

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

// Builders for the window's controls, each placed at a fixed rectangle (device-independent
// pixels) and given its program name as objectName and a name a screen reader can speak.

CaptionButton* makeButton(const QString& objectName, const QString& caption, const QRect& place,
                          QWidget* parent);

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
