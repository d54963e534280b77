#pragma once

#include "engine/colours.h"

#include <QRect>
#include <QWidget>

#include <functional>

class QPainter;

// An owner-drawn grid of equal cells: the grid paints its background and lines, and asks
// its owner to paint every cell through OnDrawCell. Coordinates are those of the client
// area, inside the optional 3-D border, as the class library's grid reports them.
class TDrawGrid : public QWidget {
    Q_OBJECT
public:
    explicit TDrawGrid(QWidget *parent = nullptr);

    int ColCount() const { return colCount_; }
    int RowCount() const { return rowCount_; }
    void SetGridSize(int colCount, int rowCount);
    int DefaultColWidth() const { return colWidth_; }
    int DefaultRowHeight() const { return rowHeight_; }
    void SetCellSize(int width, int height);
    int GridLineWidth() const { return lineWidth_; }
    void SetGridLineWidth(int width);
    TColor Color() const { return color_; }
    void SetColor(TColor colour);
    // The sunken two-pixel edge around the client area.
    bool Ctl3DBorder() const { return border_; }
    void SetCtl3DBorder(bool on);

    int BorderWidth() const { return border_ ? 2 : 0; }
    // Cell (col, row), both from 0, in client coordinates; its right and bottom edges are
    // outside it.
    QRect CellRect(int col, int row) const;
    // The cell under a client point, or (-1, -1) when the point lies in no cell.
    QPoint MouseCoord(int x, int y) const;
    // The colour of the grid lines: silver, or gray when the background is silver itself.
    QColor LineColour() const;
    // The client area's top left corner in this widget's coordinates.
    QPoint ClientOrigin() const { return {BorderWidth(), BorderWidth()}; }

    // The tooltip of cell (col, row), asked for only when the pointer rests on the cell;
    // an empty text shows none.
    using CellHint = std::function<QString(int col, int row)>;
    void SetCellHint(CellHint hint) { cellHint_ = std::move(hint); }

signals:
    // Paint cell (col, row) inside rect on canvas, which draws in client coordinates.
    void OnDrawCell(QPainter *canvas, int col, int row, const QRect &rect);
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void PaintBorder(QPainter &painter) const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int colWidth_ = 64;
    int rowHeight_ = 24;
    int lineWidth_ = 1;
    TColor color_ = clBtnFace;
    bool border_ = true;
    CellHint cellHint_;
};
