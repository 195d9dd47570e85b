/*
 * Paints a small fixed window with the radio's picture above three overlaid sheets of paper.
 * Everything is drawn anew in paintEvent from constants and the window's size, so there is no
 * state to keep in step.
 */
#include "app/files_window.h"

#include "app/faceplate_painter.h"
#include "app/twips.h"

#include <QPainter>

namespace scanwright {

namespace {

// One sheet of a data file: a page with a folded corner and lines of records.
void paintSheet(QPainter& painter, const QRectF& sheet) {
    constexpr qreal fold = 5;
    QPolygonF page;
    // Five corners instead of four: the top right one is cut off by the fold and then covered with
    // a darker triangle.
    page << sheet.topLeft() << QPointF(sheet.right() - fold, sheet.top())
         << QPointF(sheet.right(), sheet.top() + fold) << sheet.bottomRight() << sheet.bottomLeft();
    painter.setPen(QPen(QColor(90, 90, 90), 1.0));
    painter.setBrush(QColor(252, 252, 248));
    painter.drawPolygon(page);
    painter.setBrush(QColor(215, 215, 210));
    painter.drawPolygon(QPolygonF() << QPointF(sheet.right() - fold, sheet.top())
                                    << QPointF(sheet.right() - fold, sheet.top() + fold)
                                    << QPointF(sheet.right(), sheet.top() + fold));
    painter.setPen(QPen(QColor(120, 140, 190), 1.0));
    // Starting 9 down clears the 5-pixel fold. A sheet 34 high gets six lines, at 9, 13, 17, 21,
    // 25 and 29.
    for (qreal y = sheet.top() + 9; y < sheet.bottom() - 3; y += 4) {
        painter.drawLine(QPointF(sheet.left() + 4, y), QPointF(sheet.right() - 4, y));
    }
}

} // namespace

// CustomizeWindowHint drops the default title bar buttons and WindowTitleHint brings back only the
// title, so no close button is asked for.
FilesWindow::FilesWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Files"));
    setAccessibleName(QStringLiteral("Files"));
    setAccessibleDescription(QStringLiteral("Loading the data files"));
    setFixedSize(fromTwips(2025), fromTwips(1485));
}

void FilesWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRadioPicture(painter, QRectF(5, 4, width() - 10, 46));
    // The three data files: channels, banks and trunk IDs.
    for (int i = 0; i < 3; ++i) {
        // The sheets start at x 22.5, 54.5 and 86.5, the middle one 2 pixels lower.
        paintSheet(painter, QRectF(22.5 + i * 32, 56.5 + (i % 2) * 2, 26, 34));
    }
}

} // namespace scanwright
