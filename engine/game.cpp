#include "game.h"

#include <algorithm>
#include <set>
#include <stdexcept>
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

Game::Game(GameDisplay &display, WindowFlags &flags) : flags_(flags), display_(display) {}

Game::Game(GameDisplay &display, WindowFlags &flags, RandomSource random)
    : flags_(flags), display_(display), random_(std::move(random)) {}

std::string Game::ModeCaption() const {
    return settings_.AllowRepeats ? ModeCaptionRepeats : ModeCaptionUnique;
}

void Game::ShowModeCaption() {
    repeatsInPlay_ = settings_.AllowRepeats;
    display_.SetModeCaption(ModeCaption());
}

void Game::NewGame() {
    for (BoardRow &row : state_.Board) {
        row.fill(EmptyCell);
    }
    state_.Pegs.fill(EmptyCell);
    state_.SecretShown = false;
    state_.CurrentRow = 1;
    ForgetTakeBacks();
    // A palette that cannot yield a secret would make the draw loop for ever, and one that
    // the saved-game reader refuses would make this game's file unloadable.
    state_.GamePalette =
        ValidPalette(settings_.SettingsPalette) ? settings_.SettingsPalette : DefaultPalette;
    DrawSecret();
    RepaintGrids();
    display_.EnableScoring(true);
    state_.Solved = false;
    ShowModeCaption();
    TakeFirstColour();
    flags_.GameFileName.clear();
}

void Game::ApplySavedGame(const SavedGame &saved) {
    state_.GamePalette = saved.state.GamePalette;
    state_.Secret = saved.state.Secret;
    state_.Board = saved.state.Board;
    state_.Pegs = saved.state.Pegs;
    state_.CurrentRow = saved.state.CurrentRow;
    state_.Solved = saved.state.Solved;
    settings_.AllowRepeats = saved.AllowRepeats;
    ForgetTakeBacks();

    display_.EnableScoring(state_.CurrentRow <= BoardRows);
    state_.SecretShown = false;
    ShowModeCaption();
    RepaintGrids();
    if (state_.Solved) {
        state_.SecretShown = true;
        display_.RepaintSecret();
        display_.EnableScoring(false);
    }
    TakeFirstColour();
}

SavedGame Game::ToSaved() const {
    return {state_, settings_.AllowRepeats};
}

void Game::MarkSaved() {
    flags_.Untouched = true;
    flags_.GivenUp = false;
}

void Game::RepaintGrids() {
    display_.RepaintBoard();
    display_.RepaintPegs();
    display_.RepaintSecret();
}

// The swatches show the game's palette, its first colour is selected and shown, and the
// game starts untouched.
void Game::TakeFirstColour() {
    ShowGamePalette();
    state_.SelectedColour = SlotColour(state_.GamePalette[0]);
    display_.ShowPiece(state_.SelectedColour);
    flags_.Untouched = true;
    flags_.GivenUp = false;
}

void Game::SelectColour(TColor colour) {
    state_.SelectedColour = colour;
    display_.ShowPiece(colour);
}

void Game::ToggleSecretShown() {
    state_.SecretShown = !state_.SecretShown;
    display_.RepaintSecret();
}

void Game::DrawSecret() {
    random_.Reseed();
    // Each colour once, however many slots hold it, so that every colour of the palette is
    // as likely as the next.
    std::vector<ColourIndex> choices(state_.GamePalette.begin(), state_.GamePalette.end());
    std::sort(choices.begin(), choices.end());
    choices.erase(std::unique(choices.begin(), choices.end()), choices.end());
    for (int k = 1; k <= BoardColumns; ++k) {
        if (choices.empty()) {
            // Only a palette outside ValidPalette gets here; a draw must not wait for ever.
            throw std::logic_error("the palette holds too few colours for a secret");
        }
        const auto chosen = choices.begin() + random_.Below(static_cast<int>(choices.size()));
        state_.Secret[k] = IndexToColour(static_cast<std::uint16_t>(*chosen));
        if (!settings_.AllowRepeats) {
            choices.erase(chosen);
        }
    }
}

void Game::ShowGamePalette() {
    display_.ShowSwatchColours(state_.GamePalette);
}

bool Game::RowComplete(int row) const {
    if (!BoardCells::contains(row)) {
        return false;
    }
    const BoardRow &cells = state_.Board[row];
    return std::none_of(cells.begin(), cells.end(), [](TColor c) { return c == EmptyCell; });
}

PegCount ScoreGuess(const BoardRow &guess, const SecretRow &secret) {
    PegCount pegs;
    int common = 0; // the colours the two rows share, each as often as the rarer row holds it
    for (auto cell = guess.begin(); cell != guess.end(); ++cell) {
        if (std::find(guess.begin(), cell, *cell) == cell) {
            common += static_cast<int>(std::min(std::count(guess.begin(), guess.end(), *cell),
                                                std::count(secret.begin(), secret.end(), *cell)));
        }
    }
    for (int k = 1; k <= BoardColumns; ++k) {
        pegs.black += guess[k] == secret[k] ? 1 : 0;
    }
    pegs.white = common - pegs.black;
    return pegs;
}

void Game::ScoreRow(int row) {
    if (!BoardCells::contains(row)) {
        return;
    }
    const auto [black, white] = ScoreGuess(state_.Board[row], state_.Secret);
    int cell = (row - 1) * BoardColumns + 1;
    for (int n = 0; n < black; ++n) {
        state_.Pegs[cell++] = PegBlack;
    }
    for (int n = 0; n < white; ++n) {
        state_.Pegs[cell++] = PegWhite;
    }
    if (black == BoardColumns) {
        state_.Solved = true;
    }
}

ScoreOutcome Game::ScoreCurrentRow() {
    // A game that is won or given up scores nothing more, whatever the window's button
    // shows: the row that gave up might hold the secret, and it must not win after all.
    if (!CurrentRowOpen()) {
        return ScoreOutcome::Ignored;
    }
    if (!RowComplete(state_.CurrentRow)) {
        return ScoreOutcome::IncompleteRow;
    }
    ++state_.CurrentRow;
    ForgetTakeBacks();
    if (state_.CurrentRow > BoardRows) {
        display_.EnableScoring(false);
    }
    ScoreRow(state_.CurrentRow - 1);
    display_.RepaintPegs();
    if (!state_.Solved) {
        return ScoreOutcome::Scored;
    }
    state_.SecretShown = true;
    display_.RepaintSecret();
    display_.EnableScoring(false);
    return ScoreOutcome::Won;
}

void Game::GiveUp() {
    state_.SecretShown = true;
    display_.RepaintSecret();
    display_.EnableScoring(false);
    flags_.GivenUp = true;
}

void Game::PlaceColour(int column) {
    if (!CurrentRowOpen() || !BoardRow::contains(column)) {
        return;
    }
    const BoardRow before = state_.Board[state_.CurrentRow];
    state_.Board[state_.CurrentRow][column] = state_.SelectedColour;
    flags_.Untouched = false;
    RememberRow(before, column);
}

void Game::CopyRow(int sourceRow) {
    if (!CurrentRowOpen() || !BoardCells::contains(sourceRow)) {
        return;
    }
    const BoardRow before = state_.Board[state_.CurrentRow];
    state_.Board[state_.CurrentRow] = BoardRow(state_.Board[sourceRow]);
    RememberRow(before);
}

void Game::ClearCurrentRow() {
    if (!CurrentRowOpen()) {
        return;
    }
    const BoardRow before = state_.Board[state_.CurrentRow];
    state_.Board[state_.CurrentRow].fill(EmptyCell);
    RememberRow(before);
}

void Game::SwapCells(int a, int b) {
    if (!CurrentRowOpen() || !BoardRow::contains(a) || !BoardRow::contains(b)) {
        return;
    }
    BoardRow &row = state_.Board[state_.CurrentRow];
    const BoardRow before = row;
    std::swap(row[a], row[b]);
    RememberRow(before);
}

void Game::RememberRow(const BoardRow &before, int column) {
    if (before != state_.Board[state_.CurrentRow]) {
        takeBacks_.push_back({before, column});
    }
}

std::optional<TakenBack> Game::TakeBack() {
    if (!CurrentRowOpen() || takeBacks_.empty()) {
        return std::nullopt;
    }
    const Change change = takeBacks_.back();
    takeBacks_.pop_back();
    state_.Board[state_.CurrentRow] = change.before;
    return TakenBack{change.column};
}

bool Game::AnyCellFilled() const {
    return std::any_of(state_.Board.begin(), state_.Board.end(), [](const BoardRow &row) {
        return std::any_of(row.begin(), row.end(), [](TColor c) { return c != EmptyCell; });
    });
}

bool Game::InProgress() const {
    return AnyCellFilled() && !state_.Solved && !flags_.Untouched && !flags_.GivenUp;
}
