#include "game.h"

#include <algorithm>
#include <set>
#include <utility>

bool ValidPalette(const Palette &palette) {
    std::set<ColourIndex> colours;
    for (const ColourIndex index : palette) {
        if (index < 1 || index > static_cast<ColourIndex>(ColourTable.size())) {
            return false;
        }
        colours.insert(index);
    }
    return colours.size() >= 4;
}

Game::Game(GameDisplay &display, WindowFlags &flags) : flags(flags), display(display) {}

Game::Game(GameDisplay &display, WindowFlags &flags, RandomSource random)
    : flags(flags), display(display), random(std::move(random)) {}

std::string Game::ModeCaption() const {
    return settings.AllowRepeats ? ModeCaptionRepeats : ModeCaptionUnique;
}

void Game::ShowModeCaption() {
    repeatsInPlay_ = settings.AllowRepeats;
    display.SetModeCaption(ModeCaption());
}

void Game::NewGame() {
    for (BoardRow &row : state.Board) {
        row.fill(EmptyCell);
    }
    state.Pegs.fill(EmptyCell);
    state.SecretShown = false;
    state.CurrentRow = 1;
    ForgetTakeBacks();
    // A palette that cannot yield a secret would make the draw loop for ever, and one that
    // the saved-game reader refuses would make this game's file unloadable.
    state.GamePalette =
        ValidPalette(settings.SettingsPalette) ? settings.SettingsPalette : DefaultPalette;
    DrawSecret();
    display.RepaintBoard();
    display.RepaintPegs();
    display.RepaintSecret();
    display.EnableScoring(true);
    state.Solved = false;
    ShowModeCaption();
    ShowGamePalette();
    state.SelectedColour = SlotColour(state.GamePalette[0]);
    display.ShowPiece(state.SelectedColour);
    flags.Untouched = true;
    flags.GivenUp = false;
    flags.GameFileName.clear();
}

void Game::DrawSecret() {
    random.Reseed();
    int chosen = 0;
    while (chosen < BoardColumns) {
        const int candidate = random.Candidate();
        if (std::find(state.GamePalette.begin(), state.GamePalette.end(), candidate) ==
            state.GamePalette.end()) {
            continue;
        }
        const TColor colour = IndexToColour(static_cast<std::uint16_t>(candidate));
        if (!settings.AllowRepeats) {
            bool taken = false;
            for (int k = 1; k <= chosen; ++k) {
                taken = taken || state.Secret[k] == colour;
            }
            if (taken) {
                continue;
            }
        }
        state.Secret[++chosen] = colour;
    }
}

void Game::ShowGamePalette() {
    display.ShowSwatchColours(state.GamePalette);
}

bool Game::RowComplete(int row) const {
    if (!BoardCells::contains(row)) {
        return false;
    }
    const BoardRow &cells = state.Board[row];
    return std::none_of(cells.begin(), cells.end(), [](TColor c) { return c == EmptyCell; });
}

PegCount ScoreGuess(const BoardRow &guess, const SecretRow &secret) {
    PegCount pegs;
    std::array<bool, BoardColumns> exact{};
    for (int k = 1; k <= BoardColumns; ++k) {
        exact[k - 1] = guess[k] == secret[k];
        pegs.black += exact[k - 1] ? 1 : 0;
    }
    // A cell that matched exactly cannot also pair with another secret position.
    std::array<bool, BoardColumns> used = exact;
    for (int i = 1; i <= BoardColumns; ++i) {
        if (exact[i - 1]) {
            continue;
        }
        for (int j = 1; j <= BoardColumns; ++j) {
            if (!used[j - 1] && guess[j] == secret[i]) {
                used[j - 1] = true;
                ++pegs.white;
                break;
            }
        }
    }
    return pegs;
}

void Game::ScoreRow(int row) {
    if (!BoardCells::contains(row)) {
        return;
    }
    const auto [black, white] = ScoreGuess(state.Board[row], state.Secret);
    int cell = (row - 1) * BoardColumns + 1;
    for (int n = 0; n < black; ++n) {
        state.Pegs[cell++] = PegBlack;
    }
    for (int n = 0; n < white; ++n) {
        state.Pegs[cell++] = PegWhite;
    }
    if (black == BoardColumns) {
        state.Solved = true;
    }
}

ScoreOutcome Game::ScoreCurrentRow() {
    if (state.CurrentRow > BoardRows || state.CurrentRow < 1) {
        return ScoreOutcome::Ignored;
    }
    if (!RowComplete(state.CurrentRow)) {
        return ScoreOutcome::IncompleteRow;
    }
    ++state.CurrentRow;
    ForgetTakeBacks();
    if (state.CurrentRow > BoardRows) {
        display.EnableScoring(false);
    }
    ScoreRow(state.CurrentRow - 1);
    display.RepaintPegs();
    if (!state.Solved) {
        return ScoreOutcome::Scored;
    }
    state.SecretShown = true;
    display.RepaintSecret();
    display.EnableScoring(false);
    return ScoreOutcome::Won;
}

void Game::GiveUp() {
    state.SecretShown = true;
    display.RepaintSecret();
    display.EnableScoring(false);
    flags.GivenUp = true;
}

void Game::PlaceColour(int column) {
    if (!Running() || !CurrentRowOpen() || !BoardRow::contains(column)) {
        return;
    }
    const BoardRow before = state.Board[state.CurrentRow];
    state.Board[state.CurrentRow][column] = state.SelectedColour;
    flags.Untouched = false;
    RememberRow(before);
}

void Game::CopyRow(int sourceRow) {
    if (!Running() || !CurrentRowOpen() || !BoardCells::contains(sourceRow)) {
        return;
    }
    const BoardRow before = state.Board[state.CurrentRow];
    state.Board[state.CurrentRow] = BoardRow(state.Board[sourceRow]);
    RememberRow(before);
}

void Game::ClearCurrentRow() {
    if (!Running() || !CurrentRowOpen()) {
        return;
    }
    const BoardRow before = state.Board[state.CurrentRow];
    state.Board[state.CurrentRow].fill(EmptyCell);
    RememberRow(before);
}

void Game::SwapCells(int a, int b) {
    if (!CurrentRowOpen() || !BoardRow::contains(a) || !BoardRow::contains(b)) {
        return;
    }
    BoardRow &row = state.Board[state.CurrentRow];
    const BoardRow before = row;
    std::swap(row[a], row[b]);
    RememberRow(before);
}

void Game::RememberRow(const BoardRow &before) {
    if (before != state.Board[state.CurrentRow]) {
        takeBacks_.push_back(before);
    }
}

bool Game::TakeBack() {
    if (!Running() || !CurrentRowOpen() || takeBacks_.empty()) {
        return false;
    }
    state.Board[state.CurrentRow] = takeBacks_.back();
    takeBacks_.pop_back();
    return true;
}

bool Game::AnyCellFilled() const {
    return std::any_of(state.Board.begin(), state.Board.end(), [](const BoardRow &row) {
        return std::any_of(row.begin(), row.end(), [](TColor c) { return c != EmptyCell; });
    });
}

bool Game::InProgress() const {
    return AnyCellFilled() && !state.Solved && !flags.Untouched && !flags.GivenUp;
}
