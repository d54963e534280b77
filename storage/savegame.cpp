#include "savegame.h"

#include "errors.h"
#include "fileio.h"

#include <string_view>

namespace {

// Records are 32-bit signed integers, least significant byte first.
class RecordWriter {
public:
    explicit RecordWriter(std::array<std::uint8_t, SavedGameBytes> &bytes) : bytes_(bytes) {}
    void put(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8) {
            bytes_[offset_++] = static_cast<std::uint8_t>(bits >> shift);
        }
    }

private:
    std::array<std::uint8_t, SavedGameBytes> &bytes_;
    std::size_t offset_ = 0;
};

class RecordReader {
public:
    explicit RecordReader(std::span<const std::uint8_t, SavedGameBytes> bytes) : bytes_(bytes) {}
    std::int32_t get() {
        std::uint32_t bits = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            bits |= static_cast<std::uint32_t>(bytes_[offset_++]) << shift;
        }
        return static_cast<std::int32_t>(bits);
    }

private:
    std::span<const std::uint8_t, SavedGameBytes> bytes_;
    std::size_t offset_ = 0;
};

} // namespace

std::array<std::uint8_t, SavedGameBytes> EncodeGame(const GameState &state, bool allowRepeats) {
    std::array<std::uint8_t, SavedGameBytes> bytes{};
    RecordWriter out(bytes);
    for (const ColourIndex slot : state.GamePalette) {
        out.put(slot);
    }
    for (const TColor colour : state.Secret) {
        out.put(colour);
    }
    for (const BoardRow &row : state.Board) {
        for (const TColor cell : row) {
            out.put(cell);
        }
    }
    for (const TColor peg : state.Pegs) {
        out.put(peg);
    }
    out.put(state.CurrentRow);
    out.put(state.Solved ? 1 : 0);
    out.put(allowRepeats ? 1 : 0);
    return bytes;
}

SavedGame DecodeGame(std::span<const std::uint8_t> contents) {
    if (contents.size() < SavedGameBytes) {
        throw InOutErrorOfCode(ErrorReadBeyondEnd);
    }
    RecordReader in(contents.first<SavedGameBytes>());
    SavedGame saved;
    GameState &state = saved.state;
    for (ColourIndex &slot : state.GamePalette) {
        slot = in.get();
    }
    for (TColor &colour : state.Secret) {
        colour = in.get();
    }
    for (BoardRow &row : state.Board) {
        for (TColor &cell : row) {
            cell = in.get();
        }
    }
    for (TColor &peg : state.Pegs) {
        peg = in.get();
    }
    state.CurrentRow = in.get();
    state.Solved = in.get() == 1;
    saved.AllowRepeats = in.get() == 1;

    // The board is indexed by CurrentRow, and the palette obeys the rule NewGame obeys, so
    // every game the program saves passes here; any other value is only a colour, which
    // the board shows as it stands.
    if (state.CurrentRow < 1 || state.CurrentRow > BoardRows + 1) {
        throw EInvalidGameFile();
    }
    if (!ValidPalette(state.GamePalette)) {
        throw EInvalidGameFile();
    }
    return saved;
}

void WriteSavedGame(const std::string &path, const SavedGame &saved) {
    const auto bytes = EncodeGame(saved.state, saved.AllowRepeats);
    fileio::ReplaceContents(
        path, std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
}

SavedGame ReadSavedGame(const std::string &path) {
    const std::string contents = fileio::ReadHead(path, SavedGameBytes);
    return DecodeGame(
        std::span(reinterpret_cast<const std::uint8_t *>(contents.data()), contents.size()));
}

void SaveGameFile(Game &game, const std::string &path) {
    WriteSavedGame(path, game.ToSaved());
    game.MarkSaved();
}

void LoadGameFile(Game &game, const std::string &path) {
    game.ApplySavedGame(ReadSavedGame(path));
}
