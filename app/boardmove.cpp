#include "boardmove.h"

namespace {

template <class... Ts> struct Overloaded : Ts... {
    using Ts::operator()...;
};
// C++20 deduces an aggregate's template arguments from the braces it is made with; clang does
// so only from version 17 on (Debian 12 has 14), and the guide does it for the older ones.
template <class... Ts> Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace

std::optional<TakenBack> ApplyMove(Game &game, const BoardMove &move) {
    return std::visit(Overloaded{
                          [&](const PlaceMove &m) -> std::optional<TakenBack> {
                              game.PlaceColour(m.Column);
                              return std::nullopt;
                          },
                          [&](const CopyMove &m) -> std::optional<TakenBack> {
                              game.CopyRow(m.SourceRow);
                              return std::nullopt;
                          },
                          [&](const ClearMove &) -> std::optional<TakenBack> {
                              game.ClearCurrentRow();
                              return std::nullopt;
                          },
                          [&](const SwapMove &m) -> std::optional<TakenBack> {
                              game.SwapCells(m.A, m.B);
                              return std::nullopt;
                          },
                          [&](const TakeBackMove &) { return game.TakeBack(); },
                      },
                      move);
}
