#pragma once

#include "boardmarks.h"
#include "engine/game.h"
#include "playkey.h"

#include <cstddef>
#include <variant>

// The moves a player makes on the board, whichever way they came: a left click on the current
// row places; a colour key picks a colour and places it at the mark, a mark key moves the
// mark; the row menu copies, clears or swaps; Ctrl+Z takes back.
struct PlaceMove {
    int Column = 0; // of the current row, from 1
};
struct ColourKeyMove { // a colour key: swatch Swatch (0 .. 5), showing Colour
    std::size_t Swatch = 0;
    TColor Colour = EmptyCell;
};
struct MarkMove { // Left, Right, Home, End, Up or Down
    PlayAction Key = PlayAction::MarkLeft;
};
struct CopyMove {
    int SourceRow = 0; // "&opiš řádku": the row the menu was opened on
};
struct ClearMove {}; // "&nuluj řádku"
struct SwapMove {    // "prohoď za ..": the menu's column with the item's
    int A = 0;
    int B = 0;
};
struct TakeBackMove {};
using BoardMove =
    std::variant<PlaceMove, ColourKeyMove, MarkMove, CopyMove, ClearMove, SwapMove, TakeBackMove>;

// What a move did beside the game's change, for the window to show and the reader to hear.
struct MoveOutcome {
    // A colour key filled this column of the current row and the mark went on from it: the
    // reader hears the colour beside the cell the mark lands on. 0 for none.
    int PlacedColumn = 0;
    // The mark was put on a cell (maybe the one it was on): the reader's focus goes with it.
    bool MarkPlaced = false;

    friend bool operator==(const MoveOutcome &, const MoveOutcome &) = default;
};

// The one place where a move becomes the game's operation for it and the mark's move with it;
// the game's guards decide whether it changes anything.
MoveOutcome ApplyMove(Game &game, BoardMarks &marks, const BoardMove &move);
