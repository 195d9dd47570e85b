/*
 * Lays a search bar over the bottom of a list and turns Return, F3 and the Next button into one
 * signal, nextAsked. The signal carries no text and no search happens here: whoever receives it
 * has to read the field. An event filter on the list and the field catches the keys and the list's
 * moves and resizes. The list must outlive the bar's use of it, as only a plain pointer is held.
 */
#include "app/find_bar.h"

#include "app/caption_button.h"
#include "app/control_factory.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace scanwright {

namespace {

constexpr int BarHeight = 28;
constexpr int Margin = 3;
constexpr int CaptionWidth = 32;
constexpr int ButtonWidth = 60;

} // namespace

FindBar::FindBar(QWidget* list, QWidget* parent)
    : QGroupBox(parent)
    , list(list) {
    setObjectName(QStringLiteral("fraFind"));
    setAccessibleName(QStringLiteral("Find in the channel list"));
    setAutoFillBackground(true);
    // Made before the caption, because makeCaption is given the field.
    field = makeField(QStringLiteral("txtFind"), {}, this);
    field->setPlaceholderText(QStringLiteral("Frequency, call sign or description"));
    caption = makeCaption(QStringLiteral("Find:"), {}, field, this);
    caption->setObjectName(QStringLiteral("lblFind"));
    nextButton = makeButton(QStringLiteral("cmdFindNext"), QStringLiteral("Next"), {}, this);
    closeButton = makeButton(QStringLiteral("cmdFindClose"), QStringLiteral("Close"), {}, this);
    nextButton->setToolTip(QStringLiteral("Find the next channel (Return or F3)"));
    closeButton->setToolTip(QStringLiteral("Hide the find bar (Escape)"));

    connect(field, &QLineEdit::returnPressed, this, &FindBar::nextAsked);
    connect(nextButton, &QAbstractButton::clicked, this, &FindBar::nextAsked);
    connect(closeButton, &QAbstractButton::clicked, this, &FindBar::dismiss);
    field->installEventFilter(this);
    list->installEventFilter(this);
    followList();
    hide();
}

void FindBar::open() {
    followList();
    show();
    // Lifts the bar above its siblings, or the list could cover it.
    raise();
    field->setFocus(Qt::ShortcutFocusReason);
    field->selectAll();
}

void FindBar::dismiss() {
    hide();
    list->setFocus(Qt::OtherFocusReason);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
        followList();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // While the bar is hidden, F3 in the list isn't consumed and goes on to the list.
        if (key == Qt::Key_F3 && isVisible()) {
            emit nextAsked();
            return true;
        }
        // Only from the field: Escape in the list keeps its usual meaning even with the bar open.
        if (key == Qt::Key_Escape && watched == field) {
            dismiss();
            return true;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void FindBar::followList() {
    const QRect under = list->geometry();
    // The geometry is in the coordinates of the list's parent, so the bar must have that same
    // parent. QRect::bottom() is the last row inside, hence the + 1 to make both bottom edges
    // meet.
    setGeometry(under.left(), under.bottom() + 1 - BarHeight, under.width(), BarHeight);
    const int inner = BarHeight - 2 * Margin;
    int left = Margin;
    caption->setGeometry(left, Margin, CaptionWidth, inner);
    left += CaptionWidth;
    // The field takes what the caption and buttons leave, but at least a button's width. At 400
    // wide that is 400 - 35 - 126 - 3 = 236, which puts Next at 274 and Close at 337, ending 3
    // before the edge.
    const int fieldWidth = std::max(width() - left - 2 * (ButtonWidth + Margin) - Margin, ButtonWidth);
    field->setGeometry(left, Margin, fieldWidth, inner);
    left += fieldWidth + Margin;
    nextButton->setGeometry(left, Margin, ButtonWidth, inner);
    closeButton->setGeometry(left + ButtonWidth + Margin, Margin, ButtonWidth, inner);
}

} // namespace scanwright
