#pragma once

#include "engine/colours.h"

#include <QAccessible>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QAccessibleInterface;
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
    void SetCellSize(int width, int height);
    int GridLineWidth() const { return lineWidth_; }
    void SetGridLineWidth(int width);
    TColor Color() const { return color_; }
    void SetColor(TColor colour);
    // The sunken two-pixel edge around the client area.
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

    // What a screen reader reads of the grid: cols x rows cells of cellRole, which need not
    // be the cells drawn (the pegs read as one text a board row). The texts are asked for
    // only while a screen reader reads them; col and row -1 ask for the grid's own.
    using CellText = std::function<QString(int col, int row, QAccessible::Text kind)>;
    struct AccessibleCells {
        QAccessible::Role gridRole = QAccessible::Table;
        QAccessible::Role cellRole = QAccessible::Cell;
        int cols = 0;
        int rows = 0;
        CellText text;
    };
    void SetAccessibleCells(AccessibleCells cells) { accessible_ = std::move(cells); }
    const AccessibleCells &Accessible() const { return accessible_; }
    // The reader's cell inside the grid, while the grid has the keyboard: a reader that
    // listens hears each new one. None leaves the reader on the grid itself.
    std::optional<QPoint> AccessibleFocus() const { return focusCell_; }
    void SetAccessibleFocus(std::optional<QPoint> cell);
    // Tells the reader the focused cell once more, as a cell it has not seen yet: a reader
    // speaks no change of a cell it is on, and no second focus of the same cell. With no
    // reader's cell the grid itself is told so, as a grid the reader has not met. Nothing
    // while the grid has not the keyboard or its focus is still to be read.
    void AnnounceAccessibleFocus();
    // The texts of the grid or of its cells may have changed: once the command that changed
    // them is over, a listening reader is told each change of a text it knows (below).
    void AccessibleTextsChanged();

    // What the focus last told to a cell, or to the grid itself for -1, told it: kept with
    // the cell while the reader stays on its row, as a reader may ask for the cell's texts
    // long after the focus; a focus into another row, or into the grid from outside, forgets
    // it for every other cell.
    struct FocusTold {
        bool Told = false;
        // The focus came from another row or from outside the grid: a reader then reads the
        // whole row.
        bool EnteredRow = false;
        // In place of the description.
        QString Note;
        // Beside it.
        QString Aside;
    };
    FocusTold AccessibleFocusTold(int col, int row) const;
    // A text the reader hears with the next focus told, in place of the description of that
    // cell, or of the grid itself when the focus is the grid's own.
    void SetAccessibleNote(const QString &note) { pendingNote_ = note; }
    // A text the reader hears with the next focus told on a cell, beside its description;
    // each one added joins the others.
    void AddAccessibleAside(const QString &aside);

    // The grid has just got the keyboard, and the reader is still to hear its cell or read
    // the grid's own focus.
    bool AccessibleFocusPending() const { return focusPending_; }
    // How many focus events the grid has sent a listening reader.
    int AccessibleFocusCount() const { return focusCount_; }
    // The reader asked the grid's table for its size or for a cell by its place, as it does
    // when it presents a cell of the table.
    void AccessibleTableRead() const { tableRead_ = true; }
    // A focus that brought the reader into the grid from outside waits to be presented: told
    // again, as a new cell, if the reader never presented it.
    bool AccessibleFocusCheckPending() const { return checkPending_; }
    // The reader read a text of cell index (row * cols + col; cols * rows for the grid
    // itself) through its interface id.
    void AccessibleTextRead(int index, QAccessible::Id id, QAccessible::Text kind,
                            const QString &text) const;
    // The reader has come back to the grid it left for another window or a menu: until its
    // next focus on the grid, the grid has no name, and where the cell's row reads as it did
    // then, it offers by their places no other cell of that row (see RowReadsAsLeft).
    bool AccessibleNameQuiet() const { return quietName_; }
    bool AccessibleCellQuiet(int col, int row) const {
        return quietCell_ && quietCell_->y() == row && quietCell_->x() != col;
    }

signals:
    // Paint cell (col, row) inside rect on canvas, which draws in client coordinates.
    void OnDrawCell(QPainter *canvas, int col, int row, const QRect &rect);
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);

protected:
    bool event(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void PaintBorder(QPainter &painter) const;
    // How many times a cell is told anew while a reader that came from outside the grid does
    // not present it.
    static constexpr int FocusPresentedTries = 3;
    void SendAccessibleFocus(int presentTries = FocusPresentedTries);
    // A cell's interface, or the grid's own with its cells, made anew: a reader takes it for
    // an object it has not met, and reads it afresh.
    void RenewAccessibleCell(int index);
    void RenewAccessibleFocusCell();
    void RenewAccessibleGrid();
    void RenewAccessibleGridIfChanged();
    // The grid's own focus is told: it takes the note waiting for it.
    void OwnFocusTold();
    void CheckFocusPresented(int focus, int tries);
    int CellIndex(QPoint cell) const { return cell.y() * accessible_.cols + cell.x(); }
    int OwnIndex() const { return accessible_.cols * accessible_.rows; }
    QString CurrentText(int index, QAccessible::Text kind) const;
    // Whether the interface through which the reader read index is still the one it has.
    bool KnownInterfaceAlive(int index) const;
    // The interface of index made anew when its description is no longer the one the reader
    // read through it.
    void RenewIfReadDiffers(int index);
    // Each change of a text the reader knows, but none of index skipped.
    void TellTextChanges(int skipped);
    // The index the reader is on while the grid has the keyboard: its cell's or the grid's
    // own; -1 without the keyboard.
    int ReaderIndex() const;
    // The names of the cells of one row, as the reader reads them.
    QStringList RowNames(int row) const;
    // Whether the focus that brings the reader back into the grid finds the row it left as
    // it read then.
    bool RowReadsAsLeft() const;

    int colCount_ = 5;
    int rowCount_ = 5;
    int colWidth_ = 64;
    int rowHeight_ = 24;
    int lineWidth_ = 1;
    TColor color_ = clBtnFace;
    bool border_ = true;
    CellHint cellHint_;
    AccessibleCells accessible_;
    std::optional<QPoint> focusCell_;
    // The row of the cell last told to the reader while the grid kept the keyboard; -1 when
    // the reader was elsewhere since.
    int toldRow_ = -1;
    // The index last told (a cell's, or the grid's own, then with toldOwn_), while the grid
    // kept the keyboard.
    int toldIndex_ = -1;
    bool toldOwn_ = false;
    // By cell index, and the grid's own after the cells: what its last focus told.
    std::vector<FocusTold> told_;
    QString pendingNote_;
    QStringList pendingAsides_;
    // By the same index: what the reader knows of each text, read through the interface id
    // or told by a change; and the description it last read, which a reader may keep for a
    // while whatever it is told meanwhile.
    struct Known {
        QAccessible::Id id = 0;
        std::optional<QString> name;
        std::optional<QString> description;
        std::optional<QString> readDescription;
    };
    mutable std::vector<Known> known_;
    bool changesQueued_ = false;
    bool focusPending_ = false;
    int focusCount_ = 0;
    mutable bool tableRead_ = false;
    bool checkPending_ = false;
    // Whether the reader's focus left the grid for another window or a menu, and the row it
    // left there, with its cells' names then (-1 when it left from the grid itself); whether
    // the keyboard came back from there; and, while the reader is told its return, whether
    // the grid's name is kept from it and the cell whose row's other cells are.
    bool awayFromGrid_ = false;
    int awayRow_ = -1;
    QStringList awayNames_;
    bool cameBack_ = false;
    bool quietName_ = false;
    std::optional<QPoint> quietCell_;
};

// The grids' accessible tables, made only when a screen reader first asks for a grid.
QAccessibleInterface *DrawGridAccessible(const QString &className, QObject *object);
