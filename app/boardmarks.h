#pragma once

#include "engine/game.h"
#include "playkey.h"

#include <cstddef>

// What the main window holds of its own beside the game: the keyboard's mark, the swatch
// picked last and the row menu's cell; and where the mark goes as the game goes on. Rows and
// columns count from 1; currentRow is the game's current row.
struct BoardMarks {
    // The cell keyboard play works on, and whether it is shown: from the first play key (or
    // the board reached with Tab) until a mouse press on the board. Once the game is over the
    // mark reads the scored rows; on the current row's place (where the game's end leaves it,
    // row 11 after the tenth) it stands for the board itself.
    int MarkRow = 1;
    int MarkColumn = 1;
    bool MarkShown = false;
    // The swatch last clicked (0 .. 5): the chosen one while it holds the selected colour.
    std::size_t ChosenSwatch = 0;
    // The cell on which the row menu was last opened.
    int MenuRow = 0;
    int MenuCol = 0;

    // Every move of the mark comes through here, kept within the rows reached so far and the
    // row's four cells. Once all ten rows are scored the current row's place is row 11.
    void PlaceAt(int row, int column, int currentRow);
    // The mark on a column of the current row.
    void Place(int column, int currentRow) { PlaceAt(currentRow, column, currentRow); }
    // A mark key: Left and Right along the row, Home and End to its first and last cell, Up
    // and Down over the rows reached so far. Any other action leaves the mark as it is.
    void Step(PlayAction key, int currentRow);
    // A colour key on the open current row fills the mark's column there, the column it
    // returns; the mark goes on to the next cell, and stays on the last one.
    int ColourKeyFills(int currentRow);
    // Back to the current row, on the same column: after a copy into it (the row that took it)
    // and after giving up (the board itself, which tells how the game ended).
    void ToCurrentRow(int currentRow) { Place(MarkColumn, currentRow); }
    // After a take-back the next key fills the cell that was given back: the one a placing
    // wrote, else the row's first empty cell; a full row keeps the mark's column.
    void AfterTakeBack(const TakenBack &taken, const BoardRow &row, int currentRow);
    // Each new current row is worked from its first column: after a new game, a load and a
    // scored row.
    void RowBegins(int currentRow) { Place(1, currentRow); }
};
