#include "engine/possiblesecrets.h"
#include "tests/support/gametestaccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

using Row = std::array<TColor, 4>;

// The pegs as players count them: equal positions are black; of the rest, each colour
// gives as many white pegs as it stands both in the guess and in the secret.
PegCount CountPegs(const Row &guess, const Row &secret) {
    PegCount pegs;
    std::map<TColor, int> inGuess, inSecret;
    for (std::size_t k = 0; k < 4; ++k) {
        if (guess[k] == secret[k]) {
            ++pegs.black;
        } else {
            ++inGuess[guess[k]];
            ++inSecret[secret[k]];
        }
    }
    for (const auto &[colour, count] : inGuess) {
        pegs.white += std::min(count, inSecret[colour]);
    }
    return pegs;
}

// Every secret the draw can end with: candidates 1..16 position by position, kept when a
// slot holds exactly that index and, with unique colours, when the colour is not yet in.
std::set<Row> DrawableSecrets(const Palette &palette, bool allowRepeats) {
    std::set<Row> secrets;
    std::vector<TColor> chosen;
    const auto draw = [&](auto &&self) -> void {
        if (chosen.size() == 4) {
            secrets.insert({chosen[0], chosen[1], chosen[2], chosen[3]});
            return;
        }
        for (int candidate = 1; candidate <= 16; ++candidate) {
            if (std::find(palette.begin(), palette.end(), candidate) == palette.end()) {
                continue;
            }
            const TColor colour = IndexToColour(static_cast<std::uint16_t>(candidate));
            if (!allowRepeats && std::find(chosen.begin(), chosen.end(), colour) != chosen.end()) {
                continue;
            }
            chosen.push_back(colour);
            self(self);
            chosen.pop_back();
        }
    };
    draw(draw);
    return secrets;
}

int BruteForce(const Palette &palette, bool allowRepeats,
               const std::vector<std::pair<Row, PegCount>> &rows) {
    const std::set<Row> secrets = DrawableSecrets(palette, allowRepeats);
    return static_cast<int>(std::count_if(secrets.begin(), secrets.end(), [&](const Row &s) {
        return std::all_of(rows.begin(), rows.end(),
                           [&](const auto &r) { return CountPegs(r.first, s) == r.second; });
    }));
}

struct FixedGame {
    const char *what;
    Palette palette;
    bool allowRepeats;
    std::vector<Row> guesses;
    Row secret;   // gives the guesses their pegs
    int expected; // worked out by hand where it is small, -1 where only brute force counts
};

constexpr TColor R = clRed, K = clBlack, G = clGreen, B = clBlue, Y = clYellow, W = clWhite,
                 A = clAqua;

} // namespace

TEST(PossibleSecrets, AgreesWithEveryDrawableSecretCountedOneByOne) {
    const Palette twiceRed{10, 10, 1, 3, 13, 12};
    const FixedGame games[] = {
        {"no row yet, unique", DefaultPalette, false, {}, {R, G, B, Y}, 6 * 5 * 4 * 3},
        {"no row yet, repeats", DefaultPalette, true, {}, {R, R, R, R}, 6 * 6 * 6 * 6},
        {"red twice, unique: five colours", twiceRed, false, {}, {R, G, B, Y}, 5 * 4 * 3 * 2},
        {"red twice, repeats: five colours", twiceRed, true, {}, {R, R, K, K}, 5 * 5 * 5 * 5},
        {"slots 0 and 17 give nothing", {0, 17, 10, 1, 3, 13}, false, {}, {R, K, G, B}, 24},
        {"a slot is taken by its exact index",
         {10, 1, 3, 13, 12, 0x1000A},
         true,
         {},
         {R, R, R, R},
         5 * 5 * 5 * 5},
        {"solved at once", DefaultPalette, false, {{R, G, B, Y}}, {R, G, B, Y}, 1},
        {"all four colours, wrong places", DefaultPalette, false, {{G, R, Y, B}}, {R, G, B, Y}, 9},
        {"unique, three rows",
         DefaultPalette,
         false,
         {{R, K, G, B}, {Y, W, R, K}, {G, Y, K, W}},
         {W, G, R, Y},
         -1},
        {"repeats, secret all blue",
         DefaultPalette,
         true,
         {{B, R, R, R}, {B, B, G, G}, {K, B, B, W}},
         {B, B, B, B},
         -1},
        {"repeats, guesses with repeated colours",
         DefaultPalette,
         true,
         {{R, R, G, G}, {G, R, B, R}},
         {R, R, G, G},
         -1},
        {"red twice, unique, two rows",
         twiceRed,
         false,
         {{R, K, G, B}, {K, R, Y, G}},
         {B, K, Y, R},
         -1},
        {"red twice, repeats, two rows",
         twiceRed,
         true,
         {{R, R, K, K}, {G, B, R, Y}},
         {Y, R, R, K},
         -1},
        {"a guess colour outside the palette",
         DefaultPalette,
         false,
         {{A, A, R, G}},
         {G, R, B, Y},
         -1},
    };
    for (const FixedGame &game : games) {
        std::vector<ScoredGuess> scored;
        std::vector<std::pair<Row, PegCount>> rows;
        for (const Row &g : game.guesses) {
            const PegCount pegs = CountPegs(g, game.secret);
            ScoredGuess s;
            for (int k = 1; k <= 4; ++k) {
                s.guess[k] = g[static_cast<std::size_t>(k - 1)];
            }
            s.pegs = pegs;
            scored.push_back(s);
            rows.emplace_back(g, pegs);
        }
        const int counted = PossibleSecrets(game.palette, game.allowRepeats, scored);
        EXPECT_EQ(counted, BruteForce(game.palette, game.allowRepeats, rows)) << game.what;
        if (game.expected >= 0) {
            EXPECT_EQ(counted, game.expected) << game.what;
        }
        // The game's own secret is drawable in every game here, so it always still fits.
        EXPECT_GE(counted, 1) << game.what;
    }
}

TEST(PossibleSecrets, NothingFitsWhenThePegsContradictOrTheDrawCannotEnd) {
    ScoredGuess allBlack;
    for (int k = 1; k <= 4; ++k) {
        allBlack.guess[k] = clAqua; // never in the palette
    }
    allBlack.pegs = {4, 0};
    EXPECT_EQ(PossibleSecrets(DefaultPalette, false, std::span(&allBlack, 1)), 0);
    // Three colours cannot make a secret of four different ones.
    EXPECT_EQ(PossibleSecrets({1, 1, 2, 2, 3, 3}, false, {}), 0);
    EXPECT_EQ(PossibleSecrets({1, 1, 2, 2, 3, 3}, true, {}), 81);
    EXPECT_EQ(PossibleSecrets({0, 0, 0, 0, 0, 0}, true, {}), 0);
}

TEST(PossibleSecrets, ScoredRowsAreThoseBeforeTheCurrentOneWithThePegsTheirCellsHold) {
    GameState state;
    for (BoardRow &row : state.Board) {
        row.fill(EmptyCell);
    }
    state.Pegs.fill(EmptyCell);
    state.Board[1] = BoardRow{{R, G, B, Y}};
    state.Board[2] = BoardRow{{K, W, K, W}};
    state.Board[3] = BoardRow{{G, G, G, G}}; // the current row: not scored yet
    // A loaded file may hold its pegs in any order.
    state.Pegs[1] = PegWhite;
    state.Pegs[2] = PegBlack;
    state.Pegs[4] = PegBlack;
    state.Pegs[9] = PegBlack;
    state.CurrentRow = 3;

    const std::vector<ScoredGuess> scored = ScoredGuesses(state);
    ASSERT_EQ(scored.size(), 2u);
    EXPECT_EQ(scored[0].guess, state.Board[1]);
    EXPECT_EQ(scored[0].pegs, (PegCount{2, 1}));
    EXPECT_EQ(scored[1].guess, state.Board[2]);
    EXPECT_EQ(scored[1].pegs, (PegCount{0, 0})); // row 3's peg cell 9 is not row 2's

    state.CurrentRow = 1;
    EXPECT_TRUE(ScoredGuesses(state).empty());
    state.CurrentRow = 11;
    EXPECT_EQ(ScoredGuesses(state).size(), 10u);
}

TEST(PossibleSecrets, TheGameKeepsTheModeItsSecretWasDrawnIn) {
    NullDisplay display;
    WindowFlags flags;
    Game game{display, flags};
    game.SetSettingsPalette(DefaultPalette);
    game.SetAllowRepeats(true);
    game.NewGame();
    EXPECT_TRUE(game.RepeatsInPlay());
    // Toggling the setting changes the next game, not this one.
    game.SetAllowRepeats(false);
    EXPECT_TRUE(game.RepeatsInPlay());
    game.NewGame();
    EXPECT_FALSE(game.RepeatsInPlay());
}

// Each scored row's count is what was left after it: its own row and those above it, not
// the rows scored later.
TEST(PossibleSecrets, EachRowCountsTheSecretsLeftAfterItAndTheRowsBefore) {
    NullDisplay display;
    WindowFlags flags;
    Game game{display, flags};
    game.SetSettingsPalette(DefaultPalette);
    game.NewGame();
    GameState &state = EditState(game);
    const Row secret{R, G, B, Y};
    const std::vector<Row> guesses{{R, Y, G, K}, {W, W, W, W}, {G, R, B, K}};
    std::vector<std::pair<Row, PegCount>> rows;
    for (int row = 1; row <= 3; ++row) {
        const Row &g = guesses[static_cast<std::size_t>(row - 1)];
        const PegCount pegs = CountPegs(g, secret);
        for (int k = 1; k <= 4; ++k) {
            state.Board[row][k] = g[static_cast<std::size_t>(k - 1)];
            const int cell = (row - 1) * 4 + k;
            state.Pegs[cell] = k <= pegs.black                ? PegBlack
                               : k <= pegs.black + pegs.white ? PegWhite
                                                              : EmptyCell;
        }
        rows.emplace_back(g, pegs);
    }
    state.CurrentRow = 4;
    std::vector<int> counts;
    for (int row = 0; row <= 3; ++row) {
        const std::vector<std::pair<Row, PegCount>> before(rows.begin(), rows.begin() + row);
        counts.push_back(RemainingSecretsAfterRow(game, row));
        EXPECT_EQ(counts.back(), BruteForce(DefaultPalette, false, before)) << row;
    }
    EXPECT_TRUE(std::is_sorted(counts.rbegin(), counts.rend()) &&
                std::adjacent_find(counts.begin(), counts.end()) == counts.end())
        << "each of these rows tells something new";
    // Rows after the last scored one add nothing; the current row is not counted.
    EXPECT_EQ(RemainingSecretsAfterRow(game, 4), counts[3]);
    EXPECT_EQ(RemainingSecretsAfterRow(game, 10), counts[3]);
}
