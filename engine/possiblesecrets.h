#pragma once

#include "game.h"

#include <span>
#include <vector>

// A row of the board that has been scored, with the pegs it got.
struct ScoredGuess {
    BoardRow guess{};
    PegCount pegs;
};

// Rows 1 .. CurrentRow - 1 of a game, each with the black and white pegs its cells hold.
std::vector<ScoredGuess> ScoredGuesses(const GameState &state);

// How many secrets are still possible: different rows of four colours that the draw could
// make from this palette in this mode (a slot counts with its exact index 1..16; a colour
// held by several slots is one colour) and that would have given every guess exactly its
// pegs.
int PossibleSecrets(const Palette &palette, bool allowRepeats,
                    std::span<const ScoredGuess> guesses);

// How many secrets still fitted once board rows 1 .. row of the game were scored: what that
// row told the player, counted with the game's own palette and mode. Rows not yet scored
// count as they stand, so a row past the last scored one gives the count after all of them.
int RemainingSecretsAfterRow(const Game &game, int row);
