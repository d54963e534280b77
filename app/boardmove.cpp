#include "boardmove.h"

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
// C++20 deduces an aggregate's template arguments from the braces it is made with; clang does
// so only from version 17 on (Debian 12 has 14), and the guide does it for the older ones.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

MoveOutcome ApplyMove(Game &game, BoardMarks &marks, const BoardMove &move) {
    const int current = game.State().CurrentRow;
    return std::visit(
        Overloaded{
            [&](const PlaceMove &m) {
                game.PlaceColour(m.Column);
                return MoveOutcome{};
            },
            // As a click on the swatch, then on the marked cell of the current row, which
            // takes the colour; on a game that takes no moves only the colour is picked.
            [&](const ColourKeyMove &m) {
                marks.ChosenSwatch = m.Swatch;
                game.SelectColour(m.Colour);
                if (!game.CurrentRowOpen()) {
                    return MoveOutcome{};
                }
                const int column = marks.ColourKeyFills(current);
                game.PlaceColour(column);
                // Where the mark stays, the cell it is on tells the colour itself.
                return MoveOutcome{column < BoardColumns ? column : 0, true};
            },
            [&](const MarkMove &m) {
                marks.Step(m.Key, current);
                return MoveOutcome{0, true};
            },
            [&](const CopyMove &m) {
                game.CopyRow(m.SourceRow);
                // A finished game took no copy, and the mark stays on the row it reads.
                if (!game.CurrentRowOpen()) {
                    return MoveOutcome{};
                }
                marks.ToCurrentRow(current);
                return MoveOutcome{0, true};
            },
            [&](const ClearMove &) {
                game.ClearCurrentRow();
                return MoveOutcome{};
            },
            [&](const SwapMove &m) {
                game.SwapCells(m.A, m.B);
                return MoveOutcome{};
            },
            [&](const TakeBackMove &) {
                const std::optional<TakenBack> taken = game.TakeBack();
                if (!taken) {
                    return MoveOutcome{};
                }
                marks.AfterTakeBack(*taken, game.State().Board[current], current);
                return MoveOutcome{0, true};
            },
        },
        move);
}
