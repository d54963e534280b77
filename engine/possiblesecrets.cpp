#include "possiblesecrets.h"

#include <algorithm>

std::vector<ScoredGuess> ScoredGuesses(const GameState &state) {
    std::vector<ScoredGuess> guesses;
    const int scored = std::clamp(state.CurrentRow - 1, 0, BoardRows);
    for (int row = 1; row <= scored; ++row) {
        ScoredGuess g;
        g.guess = state.Board[row];
        for (int cell = (row - 1) * BoardColumns + 1; cell <= row * BoardColumns; ++cell) {
            g.pegs.black += state.Pegs[cell] == PegBlack ? 1 : 0;
            g.pegs.white += state.Pegs[cell] == PegWhite ? 1 : 0;
        }
        guesses.push_back(g);
    }
    return guesses;
}

namespace {

// The colours a draw can take: a candidate index is kept when some slot holds exactly it.
std::vector<TColor> DrawableColours(const Palette &palette) {
    std::vector<TColor> colours;
    for (ColourIndex index = 1; index <= static_cast<ColourIndex>(ColourTable.size()); ++index) {
        if (std::find(palette.begin(), palette.end(), index) != palette.end()) {
            colours.push_back(IndexToColour(static_cast<std::uint16_t>(index)));
        }
    }
    return colours;
}

} // namespace

int PossibleSecrets(const Palette &palette, bool allowRepeats,
                    std::span<const ScoredGuess> guesses) {
    const std::vector<TColor> colours = DrawableColours(palette);
    if (colours.empty()) {
        return 0;
    }
    const auto fits = [&](const SecretRow &secret) {
        return std::all_of(guesses.begin(), guesses.end(), [&](const ScoredGuess &g) {
            return ScoreGuess(g.guess, secret) == g.pegs;
        });
    };
    int possible = 0;
    // An odometer over the four positions, the last one turning fastest.
    std::array<std::size_t, BoardColumns> pick{};
    while (true) {
        SecretRow secret{};
        bool drawable = true;
        for (int k = 1; k <= BoardColumns; ++k) {
            secret[k] = colours[pick[static_cast<std::size_t>(k - 1)]];
            for (int earlier = 1; earlier < k; ++earlier) {
                drawable = drawable && (allowRepeats || secret[earlier] != secret[k]);
            }
        }
        if (drawable && fits(secret)) {
            ++possible;
        }
        std::size_t position = BoardColumns;
        while (position > 0 && ++pick[position - 1] == colours.size()) {
            pick[position - 1] = 0;
            --position;
        }
        if (position == 0) {
            return possible;
        }
    }
}

int RemainingSecretsAfterRow(const Game &game, int row) {
    const std::vector<ScoredGuess> guesses = ScoredGuesses(game.State());
    const std::size_t rows = std::min(guesses.size(), static_cast<std::size_t>(std::max(row, 0)));
    return PossibleSecrets(game.State().GamePalette, game.RepeatsInPlay(),
                           std::span(guesses).first(rows));
}
