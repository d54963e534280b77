#pragma once

#include "boardmarks.h"
#include "engine/game.h"

#include <QAccessible>
#include <QPoint>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>

class QPainter;
class QRect;
class QWidget;

// What a screen reader's focus on a board cell, or on the board itself, told, as the board
// grid keeps it: whether it told anything, whether it entered the cell's row from elsewhere, a
// note in place of the description (where a save went) and what it told beside it (the
// result of the row before, the colour a key placed in the cell the mark left).
struct ReaderCell {
    bool Told = false;
    bool EnteredRow = false;
    QString Note;
    QString Aside;
};

// What the row menu offers on a cell: "&nuluj řádku" and "prohoď za .." on the open current
// row, "&opiš řádku" elsewhere; and whether it opens at all.
struct RowMenuOffer {
    bool OnCurrentRow = false;
    bool Opens = false;
};

// The board, the pegs and the secret as the player sees and hears them: each cell's picture,
// its tooltip and what a screen reader reads of it, made from the game and the window's own
// marks, which it only reads. Cells come as the grids count them, from 0.
class BoardView {
public:
    BoardView(const Game &game, const BoardMarks &marks) : game_(game), marks_(marks) {}

    // The grids' draw-cell events: each paints one cell on the grid's canvas.
    void DrawGrid1DrawCell(QPainter &canvas, const QWidget &grid, int col, int row,
                           const QRect &rect) const;
    void DrawGrid2DrawCell(QPainter &canvas, const QWidget &grid, int col, int row,
                           const QRect &rect) const;
    void DrawGrid3DrawCell(QPainter &canvas, const QWidget &grid, int col, int row,
                           const QRect &rect) const;
    // Whether the keyboard's mark is drawn on board cell (row, col), both from 1.
    bool MarkDrawnAt(int row, int col) const;
    // The board cell (from 0) the mark is on: on the current row or one above while the
    // current row takes moves, on a scored row once the game is over; none on the board
    // itself.
    std::optional<QPoint> MarkCell() const;

    // Tooltips: the colour under the pointer by name, and over a scored row's pegs its counts
    // and how many secrets still fit. Each text is made only when it is asked for.
    QString DrawGrid1Hint(int col, int row) const;
    QString DrawGrid2Hint(int col, int row) const;
    QString DrawGrid3Hint(int col, int row) const;

    // What a screen reader reads of the grids: a cell's name and description, and for col
    // and row -1 the grid's own.
    QString DrawGrid1Text(int col, int row, QAccessible::Text kind,
                          const ReaderCell &reader = {}) const;
    QString DrawGrid2Text(int col, int row, QAccessible::Text kind) const;
    QString DrawGrid3Text(int col, int row, QAccessible::Text kind) const;
    // The board cell (from 0) the reader's focus is on: the mark's; none, for the board
    // itself, whose description tells how the game ended.
    std::optional<QPoint> ReaderFocusCell() const;
    // How the game ended, with its last result and the secret once it is shown; nothing while
    // the game runs, when the reader is on the cells.
    QString BoardDescription() const;
    // What the reader hears of board row boardRow (from 1) once it is scored: "řádka 1: černé
    // B, bílé W", with the count of the possible secrets while the game runs.
    QString ScoredRowText(int boardRow) const;

    // The row menu on board cell (row, col), from 1; outside the board 0 or beyond.
    RowMenuOffer RowMenuAt(int row, int col) const;
    // The menu's first line, naming the cell it was opened on; and the same line as a reader
    // reads it, in words without the sign: "řádka 3, sloupec 2".
    QString RowMenuTitle() const;
    QString RowMenuReaderTitle() const;

    // The swatch to show as chosen for the selected colour, among the colours the swatches
    // show: the one clicked last while it holds the colour, else the first that does; none
    // (shown.size()) when none does.
    std::size_t ChosenSwatchFor(const std::array<TColor, 6> &shown, TColor colour) const;

private:
    // "černé B, bílé W" of a scored board row (from 1), with the count of the possible
    // secrets while the game runs; "nehodnoceno" before the row is scored.
    QString RowResult(int boardRow) const;
    QString BoardCellDescription(int boardRow, int col, const ReaderCell &reader) const;

    const Game &game_;
    const BoardMarks &marks_;
};
