#include "drawgrid.h"

#include "platform/gdi.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TDrawGrid::TDrawGrid(QWidget *parent) : QWidget(parent) {
    setMouseTracking(true);
    // Clicking gives the grid the focus; the Tab key never does.
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TDrawGrid::SetGridSize(int colCount, int rowCount) {
    colCount_ = colCount;
    rowCount_ = rowCount;
    update();
}

void TDrawGrid::SetCellSize(int width, int height) {
    colWidth_ = width;
    rowHeight_ = height;
    update();
}

void TDrawGrid::SetGridLineWidth(int width) {
    lineWidth_ = width;
    update();
}

void TDrawGrid::SetColor(TColor colour) {
    color_ = colour;
    update();
}

void TDrawGrid::SetCtl3DBorder(bool on) {
    border_ = on;
    update();
}

QRect TDrawGrid::CellRect(int col, int row) const {
    return {col * (colWidth_ + lineWidth_), row * (rowHeight_ + lineWidth_), colWidth_, rowHeight_};
}

QPoint TDrawGrid::MouseCoord(int x, int y) const {
    const int pitchX = colWidth_ + lineWidth_;
    const int pitchY = rowHeight_ + lineWidth_;
    // A point on a grid line belongs to the cell left of it or above it.
    if (x < 0 || y < 0 || pitchX <= 0 || pitchY <= 0) {
        return {-1, -1};
    }
    const int col = x / pitchX;
    const int row = y / pitchY;
    if (col >= colCount_ || row >= rowCount_) {
        return {-1, -1};
    }
    return {col, row};
}

QColor TDrawGrid::LineColour() const {
    const QColor background = gdi::ResolveColour(color_, *this);
    return background == gdi::ResolveColour(clSilver, *this) ? gdi::ResolveColour(clGray, *this)
                                                             : gdi::ResolveColour(clSilver, *this);
}

void TDrawGrid::PaintBorder(QPainter &painter) const {
    if (!border_) {
        return;
    }
    // In the colours of the widget's state, as the class library's grid draws them.
    gdi::PaintSunkenEdge(painter, rect(), palette(), palette().currentColorGroup());
}

bool TDrawGrid::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip || !cellHint_) {
        return QWidget::event(event);
    }
    const auto *help = static_cast<QHelpEvent *>(event);
    const QPoint client = help->pos() - ClientOrigin();
    const QPoint cell = MouseCoord(client.x(), client.y());
    const QString text = cell.x() < 0 ? QString() : cellHint_(cell.x(), cell.y());
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The tip stays while the pointer is on this cell and is asked for anew on the next.
    const QRect area = CellRect(cell.x(), cell.y()).translated(ClientOrigin());
    QToolTip::showText(help->globalPos(), text, this, area);
    return true;
}

void TDrawGrid::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);
    PaintBorder(painter);
    const int b = BorderWidth();
    painter.setClipRect(b, b, width() - 2 * b, height() - 2 * b);
    painter.translate(b, b);
    painter.fillRect(0, 0, width() - 2 * b, height() - 2 * b, gdi::ResolveColour(color_, *this));
    // Lines first, then the cells, as the class library's grid does it: a cell painter
    // that strays onto a line stays visible.
    const QColor line = LineColour();
    for (int col = 0; col < colCount_; ++col) {
        const QRect cell = CellRect(col, 0);
        painter.fillRect(cell.left() + colWidth_, 0, lineWidth_,
                         rowCount_ * (rowHeight_ + lineWidth_), line);
    }
    for (int row = 0; row < rowCount_; ++row) {
        const QRect cell = CellRect(0, row);
        painter.fillRect(0, cell.top() + rowHeight_, colCount_ * (colWidth_ + lineWidth_),
                         lineWidth_, line);
    }
    for (int row = 0; row < rowCount_; ++row) {
        for (int col = 0; col < colCount_; ++col) {
            painter.save();
            emit OnDrawCell(&painter, col, row, CellRect(col, row));
            painter.restore();
        }
    }
}

void TDrawGrid::mousePressEvent(QMouseEvent *event) {
    if (focusPolicy() != Qt::NoFocus) {
        setFocus(Qt::MouseFocusReason);
    }
    const QPoint client = event->position().toPoint() - ClientOrigin();
    emit OnMouseDown(event->button(), event->modifiers(), client.x(), client.y());
}

void TDrawGrid::mouseMoveEvent(QMouseEvent *event) {
    const QPoint client = event->position().toPoint() - ClientOrigin();
    emit OnMouseMove(event->modifiers(), client.x(), client.y());
}
