#include "storage/errors.h"
#include "storage/savegame.h"
#include "tests/support/gamebytes.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/recordingdisplay.h"
#include "tests/support/tempfolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

void PutRecord(std::string &bytes, std::size_t record, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[(record - 1) * 4 + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
}

struct SaveGameFixture : ::testing::Test {
    RecordingDisplay display;
    WindowFlags flags;
    Game game{display, flags, RandomSource([] { return std::uint64_t{7}; })};
    TempFolder dir;

    // A game in which every stored field holds a value of its own.
    void FillDistinctively() {
        EditState(game).GamePalette = {2, 4, 6, 8, 10, 16};
        EditState(game).Secret = {{clMaroon, clOlive, clPurple, clGray}};
        for (int r = 1; r <= BoardRows; ++r) {
            for (int c = 1; c <= BoardColumns; ++c) {
                EditState(game).Board[r][c] = r * 0x10000 + c;
            }
        }
        for (int k = 1; k <= PegCells; ++k) {
            EditState(game).Pegs[k] = k % 3 == 0 ? PegBlack : k % 3 == 1 ? PegWhite : EmptyCell;
        }
        EditState(game).CurrentRow = 7;
        EditState(game).Solved = false;
        EditState(game).SecretShown = true;
        EditState(game).SelectedColour = clAqua;
        game.SetAllowRepeats(true);
    }

    // Everything a failed load must leave as it was.
    struct Snapshot {
        GameState state;
        bool allowRepeats;
        Palette settingsPalette;
        bool untouched;
        bool givenUp;
        std::string fileName;
        std::size_t displayCalls;
        bool operator==(const Snapshot &) const = default;
    };
    Snapshot Take() const {
        return {game.State(),
                game.Settings().AllowRepeats,
                game.Settings().SettingsPalette,
                flags.Untouched,
                flags.GivenUp,
                flags.GameFileName,
                display.calls.size()};
    }

    // A game in progress that a failed load must not touch.
    void PlaySomething() {
        game.SetSettingsPalette(DefaultPalette);
        game.NewGame();
        EditState(game).Board[1][1] = clGreen;
        flags.Untouched = false;
        flags.GivenUp = true;
        flags.GameFileName = "/somewhere/else.mx";
        display.calls.clear();
    }

    std::string ValidFile() const {
        GameState state = EmptyGameState();
        state.Secret = {{clRed, clBlue, clYellow, clWhite}};
        return GameFileBytes(state, false);
    }
};

TEST_F(SaveGameFixture, TheExampleGameIsExactlyTheseBytes) {
    game.SetSettingsPalette(DefaultPalette);
    game.SetAllowRepeats(false);
    game.NewGame();
    EditState(game).Secret = {{clRed, clBlue, clYellow, clWhite}};

    std::string expected = {'\x0A', 0, 0,      0,      1,      0, 0,      0,      3,      0,
                            0,      0, '\x0D', 0,      0,      0, '\x0C', 0,      0,      0,
                            '\x10', 0, 0,      0,      '\xFF', 0, 0,      0,      0,      0,
                            '\xFF', 0, '\xFF', '\xFF', 0,      0, '\xFF', '\xFF', '\xFF', 0};
    expected += std::string(320, '\xFF');
    expected += std::string{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_EQ(expected.size(), 372u);

    EXPECT_EQ(GameFileBytes(game.State(), false), expected);
    SaveGameFile(game, dir / "hra.mx");
    EXPECT_EQ(ReadBytes(dir / "hra.mx"), expected);
}

TEST_F(SaveGameFixture, BoardAndPegCellsLieAtTheirOffsets) {
    FillDistinctively();
    const auto bytes = EncodeGame(game.State(), true);
    // Row 3, column 2 at 40 + 16 * 2 + 4 * 1; peg 4 (white) at 200 + 4 * 3.
    EXPECT_EQ(bytes[76], 2);
    EXPECT_EQ(bytes[78], 3);
    EXPECT_EQ(bytes[212], 0xFF);
    EXPECT_EQ(bytes[215], 0x00);
    EXPECT_EQ(bytes[216 + 3], 0xFF); // peg 5 is empty: -1
    EXPECT_EQ(bytes[360], 7);        // CurrentRow
    EXPECT_EQ(bytes[368], 1);        // AllowRepeats
}

TEST_F(SaveGameFixture, SaveThenLoadRestoresEveryStoredField) {
    for (const bool solved : {false, true}) {
        for (const bool repeats : {false, true}) {
            FillDistinctively();
            EditState(game).Solved = solved;
            game.SetAllowRepeats(repeats);
            const GameState saved = game.State();
            SaveGameFile(game, dir / "round.mx");

            game.SetSettingsPalette(DefaultPalette);
            game.SetAllowRepeats(!repeats);
            game.NewGame();
            game.SetSettingsPalette({1, 2, 3, 4, 5, 6});
            flags.GameFileName = "round.mx";
            LoadGameFile(game, dir / "round.mx");

            EXPECT_EQ(game.State().Board, saved.Board);
            EXPECT_EQ(game.State().Pegs, saved.Pegs);
            EXPECT_EQ(game.State().Secret, saved.Secret);
            EXPECT_EQ(game.State().CurrentRow, saved.CurrentRow);
            EXPECT_EQ(game.State().Solved, solved);
            EXPECT_EQ(game.State().GamePalette, saved.GamePalette);
            EXPECT_EQ(game.Settings().AllowRepeats, repeats);
            EXPECT_EQ(game.State().SelectedColour, clMaroon);
            EXPECT_EQ(game.State().SecretShown, solved);
            // Not stored: the settings palette and the file name stay.
            EXPECT_EQ(game.Settings().SettingsPalette, (Palette{1, 2, 3, 4, 5, 6}));
            EXPECT_EQ(flags.GameFileName, "round.mx");
        }
    }
}

// A loaded game is a game of its own: its mode is the file's, whatever the setting was, and
// nothing placed before the load can be taken back into it.
TEST_F(SaveGameFixture, ALoadedGameHasTheFilesModeAndNoStepsToTakeBack) {
    for (const bool repeats : {false, true}) {
        game.SetSettingsPalette(DefaultPalette);
        game.SetAllowRepeats(!repeats);
        game.NewGame();
        EditState(game).SelectedColour = clRed;
        game.PlaceColour(1);
        game.PlaceColour(2);
        std::string file = ValidFile();
        PutRecord(file, 93, repeats ? 1 : 0);
        game.ApplySavedGame(DecodeGame(
            std::span(reinterpret_cast<const std::uint8_t *>(file.data()), file.size())));
        EXPECT_EQ(game.RepeatsInPlay(), repeats);
        const GameState loaded = game.State();
        EXPECT_FALSE(game.TakeBack());
        EXPECT_EQ(game.State(), loaded);
    }
}

TEST_F(SaveGameFixture, SavingMarksTheGameUntouchedAndNotGivenUp) {
    FillDistinctively();
    flags.Untouched = false;
    flags.GivenUp = true;
    SaveGameFile(game, dir / "a.mx");
    EXPECT_TRUE(flags.Untouched);
    EXPECT_FALSE(flags.GivenUp);
}

struct LoadOrderCase {
    const char *name;
    std::int32_t currentRow;
    bool solved;
    bool repeats;
    std::vector<std::string> calls;
};

TEST_F(SaveGameFixture, LoadReportsToTheDisplayInItsOrder) {
    const std::vector<LoadOrderCase> cases{
        {"open",
         3,
         false,
         false,
         {"scoring on", "caption Hledat: jedinečné barvy", "board", "pegs", "secret",
          "swatches 12 1 3 13 10 16", "piece 65535"}},
        {"on the tenth row",
         10,
         false,
         false,
         {"scoring on", "caption Hledat: jedinečné barvy", "board", "pegs", "secret",
          "swatches 12 1 3 13 10 16", "piece 65535"}},
        {"all rows used",
         11,
         false,
         true,
         {"scoring off", "caption Hledat: nejedinečné barvy", "board", "pegs", "secret",
          "swatches 12 1 3 13 10 16", "piece 65535"}},
        {"solved",
         6,
         true,
         false,
         {"scoring on", "caption Hledat: jedinečné barvy", "board", "pegs", "secret", "secret",
          "scoring off", "swatches 12 1 3 13 10 16", "piece 65535"}},
    };
    for (const LoadOrderCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = ValidFile();
        PutRecord(bytes, 1, 12);
        PutRecord(bytes, 5, 10);
        PutRecord(bytes, 91, c.currentRow);
        PutRecord(bytes, 92, c.solved ? 1 : 0);
        PutRecord(bytes, 93, c.repeats ? 1 : 0);
        WriteBytes(dir / "order.mx", bytes);

        PlaySomething();
        EditState(game).SecretShown = true;
        LoadGameFile(game, dir / "order.mx");

        EXPECT_EQ(display.calls, c.calls);
        EXPECT_EQ(game.State().SecretShown, c.solved);
        EXPECT_EQ(game.State().SelectedColour, clYellow);
        EXPECT_TRUE(flags.Untouched);
        EXPECT_FALSE(flags.GivenUp);
        EXPECT_EQ(flags.GameFileName, "/somewhere/else.mx");
    }
}

TEST_F(SaveGameFixture, FlagRecordsAreTrueOnlyWhenExactlyOne) {
    for (const std::int32_t value : {0, 1, 2, -1, 256}) {
        SCOPED_TRACE(value);
        std::string bytes = ValidFile();
        PutRecord(bytes, 92, value);
        PutRecord(bytes, 93, value);
        WriteBytes(dir / "flags.mx", bytes);
        game.SetAllowRepeats(value != 1);
        LoadGameFile(game, dir / "flags.mx");
        EXPECT_EQ(game.State().Solved, value == 1);
        EXPECT_EQ(game.Settings().AllowRepeats, value == 1);
    }
}

TEST_F(SaveGameFixture, FileSizesDecideBetweenLoadAndReadBeyondEnd) {
    const std::string valid = ValidFile();
    for (const std::size_t size : {0u, 1u, 371u, 372u, 400u}) {
        SCOPED_TRACE(size);
        std::string bytes = valid;
        bytes.resize(size, '\x55');
        WriteBytes(dir / "sized.mx", bytes);
        PlaySomething();
        const Snapshot before = Take();
        if (size < SavedGameBytes) {
            try {
                LoadGameFile(game, dir / "sized.mx");
                ADD_FAILURE() << "a short file loaded";
            } catch (const EInOutError &error) {
                EXPECT_EQ(error.ErrorCode, 100);
                EXPECT_STREQ(error.what(), "Read beyond end of file");
            }
            EXPECT_EQ(Take(), before);
        } else {
            LoadGameFile(game, dir / "sized.mx");
            EXPECT_EQ(GameFileBytes(game.State(), game.Settings().AllowRepeats), valid);
        }
    }
}

TEST_F(SaveGameFixture, OutOfRangeRowOrPaletteIsRefusedAndChangesNothing) {
    struct Case {
        std::size_t record;
        std::int32_t value;
        bool accepted;
    };
    const std::vector<Case> cases{
        {91, 0, false},        {91, 12, false}, {91, -1, false}, {91, 1, true},
        {91, 11, true},        {1, 0, false},   {6, 17, false},  {3, 0x10002, false},
        {6, 16, true},         {6, 10, true},  // five different colours
        {7, 0x7F000000, true},                 // any colour in the secret stands
        {50, 12345, true},     {90, 77, true}, // and on the board and the pegs
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "record " << c.record << " = " << c.value);
        std::string bytes = ValidFile();
        PutRecord(bytes, c.record, c.value);
        WriteBytes(dir / "range.mx", bytes);
        PlaySomething();
        const Snapshot before = Take();
        if (c.accepted) {
            EXPECT_NO_THROW(LoadGameFile(game, dir / "range.mx"));
            EXPECT_EQ(GameFileBytes(game.State(), game.Settings().AllowRepeats), bytes);
        } else {
            try {
                LoadGameFile(game, dir / "range.mx");
                ADD_FAILURE() << "loaded";
            } catch (const EInvalidGameFile &error) {
                EXPECT_STREQ(error.what(), "Soubor není platnou uloženou hrou");
            }
            EXPECT_EQ(Take(), before);
        }
    }
}

TEST_F(SaveGameFixture, RandomBytesEitherLoadWholeOrChangeNothing) {
    std::mt19937 generator(2024);
    std::uniform_int_distribution<int> byte(0, 255);
    int refused = 0;
    for (int n = 0; n < 40; ++n) {
        std::string bytes(SavedGameBytes, '\0');
        for (char &b : bytes) {
            b = static_cast<char>(byte(generator));
        }
        WriteBytes(dir / "noise.mx", bytes);
        PlaySomething();
        const Snapshot before = Take();
        try {
            LoadGameFile(game, dir / "noise.mx");
            EXPECT_EQ(GameFileBytes(game.State(), game.Settings().AllowRepeats).substr(0, 360),
                      bytes.substr(0, 360));
        } catch (const EInvalidGameFile &) {
            ++refused;
            EXPECT_EQ(Take(), before);
        }
    }
    EXPECT_GT(refused, 0);
}

struct PathErrorCase {
    const char *name;
    std::string (*path)(const TempFolder &);
    int loadCode;
    int saveCode;
};

TEST_F(SaveGameFixture, BadPathsGiveTheirCodesAndLeaveEverything) {
    std::filesystem::create_directory(dir / "folder");
    WriteBytes(dir / "plain", "x");
    const std::vector<PathErrorCase> cases{
        {"missing file", [](const TempFolder &d) { return d / "none.mx"; }, 2, 0},
        {"missing folder", [](const TempFolder &d) { return d / "nowhere/hra.mx"; }, 3, 3},
        {"file used as a folder", [](const TempFolder &d) { return d / "plain/hra.mx"; }, 3, 3},
        {"folder where a file is expected", [](const TempFolder &d) { return d / "folder"; }, 5, 5},
        {"path ending in a slash", [](const TempFolder &d) { return d / "folder/"; }, 5, 5},
    };
    FillDistinctively();
    for (const PathErrorCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.path(dir);
        const Snapshot before = Take();
        try {
            LoadGameFile(game, path);
            ADD_FAILURE() << "loaded";
        } catch (const EInOutError &error) {
            EXPECT_EQ(error.ErrorCode, c.loadCode);
            EXPECT_STREQ(error.what(), InOutErrorOfCode(c.loadCode).what());
        }
        EXPECT_EQ(Take(), before);

        if (c.saveCode != 0) {
            flags.Untouched = false;
            try {
                SaveGameFile(game, path);
                ADD_FAILURE() << "saved";
            } catch (const EInOutError &error) {
                EXPECT_EQ(error.ErrorCode, c.saveCode);
            }
            EXPECT_FALSE(flags.Untouched);
        }
    }
    EXPECT_EQ(dir.Entries().size(), 2u); // "folder" and "plain", nothing more
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder"));
}

// Runs f with the process limit lowered, then puts the limit back.
template <class F> void WithLimit(int resource, rlim_t soft, F f) {
    rlimit old{};
    ASSERT_EQ(getrlimit(resource, &old), 0);
    rlimit lowered = old;
    lowered.rlim_cur = soft;
    ASSERT_EQ(setrlimit(resource, &lowered), 0);
    f();
    ASSERT_EQ(setrlimit(resource, &old), 0);
}

TEST_F(SaveGameFixture, ARecordWrittenInPartIsDiskFullAndTheOldFileSurvives) {
    const std::string old = ValidFile();
    WriteBytes(dir / "keep.mx", old);
    FillDistinctively();
    // The size limit makes writes stop short, as a full disk does; its signal would end us.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    for (const rlim_t limit : {rlim_t{0}, rlim_t{100}, rlim_t{371}}) {
        SCOPED_TRACE(limit);
        flags.Untouched = false;
        int code = 0;
        WithLimit(RLIMIT_FSIZE, limit, [&] {
            try {
                SaveGameFile(game, dir / "keep.mx");
            } catch (const EInOutError &error) {
                code = error.ErrorCode;
            }
        });
        EXPECT_EQ(code, 101);
        EXPECT_EQ(ReadBytes(dir / "keep.mx"), old);
        EXPECT_EQ(dir.Entries(), std::vector<std::string>{"keep.mx"});
        EXPECT_FALSE(flags.Untouched);
    }
    std::signal(SIGXFSZ, previous);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

TEST_F(SaveGameFixture, TooManyOpenFilesIsCodeFour) {
    if (Sanitized) {
        GTEST_SKIP() << "the sanitizers' runtime needs descriptors of its own to check memory";
    }
    WriteBytes(dir / "a.mx", ValidFile());
    FillDistinctively();
    const Snapshot before = Take();
    int loadCode = 0;
    int saveCode = 0;
    WithLimit(RLIMIT_NOFILE, 0, [&] {
        try {
            LoadGameFile(game, dir / "a.mx");
        } catch (const EInOutError &error) {
            loadCode = error.ErrorCode;
        }
        try {
            SaveGameFile(game, dir / "b.mx");
        } catch (const EInOutError &error) {
            saveCode = error.ErrorCode;
        }
    });
    EXPECT_EQ(loadCode, 4);
    EXPECT_EQ(saveCode, 4);
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"a.mx"});
}

TEST_F(SaveGameFixture, AReplacedFileKeepsItsPermissionBits) {
    for (const mode_t mode : {mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        WriteBytes(dir / "perm.mx", "old");
        ASSERT_EQ(chmod((dir / "perm.mx").c_str(), mode), 0);
        FillDistinctively();
        SaveGameFile(game, dir / "perm.mx");
        struct stat st{};
        ASSERT_EQ(stat((dir / "perm.mx").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, mode);
        EXPECT_EQ(st.st_size, 372);
    }
}

TEST_F(SaveGameFixture, ANewFileGetsTheUsualModeForNewFiles) {
    const mode_t mask = umask(022);
    umask(mask);
    SaveGameFile(game, dir / "new.mx");
    struct stat st{};
    ASSERT_EQ(stat((dir / "new.mx").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666 & ~mask);
}

TEST_F(SaveGameFixture, SavingThroughASymbolicLinkReplacesItsTarget) {
    std::filesystem::create_directory(dir / "real");
    WriteBytes(dir / "real/hra.mx", "old");
    std::filesystem::create_symlink(dir / "real/hra.mx", dir / "link.mx");
    FillDistinctively();
    SaveGameFile(game, dir / "link.mx");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.mx"));
    EXPECT_EQ(ReadBytes(dir / "real/hra.mx"), GameFileBytes(game.State(), true));
}

TEST_F(SaveGameFixture, AnEarlierFileIsReplacedWhole) {
    WriteBytes(dir / "long.mx", std::string(1000, 'x'));
    FillDistinctively();
    SaveGameFile(game, dir / "long.mx");
    EXPECT_EQ(ReadBytes(dir / "long.mx"), GameFileBytes(game.State(), true));
}

TEST(DecodeGame, UsesTheFirst372BytesOfALongerFile) {
    GameState state;
    state.CurrentRow = 4;
    state.GamePalette = DefaultPalette;
    const auto bytes = EncodeGame(state, true);
    std::vector<std::uint8_t> longer(bytes.begin(), bytes.end());
    longer.resize(500, 0xEE);
    const SavedGame saved = DecodeGame(longer);
    EXPECT_EQ(saved.state, state);
    EXPECT_TRUE(saved.AllowRepeats);
}

} // namespace
