#pragma once

#include "engine/game.h"

#include <optional>
#include <variant>

// The moves a player makes on the board, whichever way they came: a left click on the current
// row or a colour key places; the row menu copies, clears or swaps; Ctrl+Z takes back.
struct PlaceMove {
    int Column = 0; // of the current row, from 1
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
using BoardMove = std::variant<PlaceMove, CopyMove, ClearMove, SwapMove, TakeBackMove>;

// The one place where a move becomes the game's operation for it; the game's guards decide
// whether it changes anything. What a take-back gave back, if anything.
std::optional<TakenBack> ApplyMove(Game &game, const BoardMove &move);
