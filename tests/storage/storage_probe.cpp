// Runs one storage operation and prints its outcome on one line, so that a test can run
// it under another user and read what happened.
#include "engine/game.h"
#include "storage/errors.h"
#include "storage/savegame.h"
#include "storage/settings.h"
#include "tests/support/closingsets.h"
#include "util/programdir.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int Report(const std::string &line) {
    std::printf("%s\n", line.c_str());
    return 0;
}

int Run(const std::string &command, const std::string &argument, int copy) {
    NullDisplay display;
    WindowFlags flags;
    Game game{display, flags, RandomSource([] { return std::uint64_t{3}; })};
    game.SetSettingsPalette(DefaultPalette);
    game.NewGame();
    try {
        if (command == "hello") {
            return Report("hello");
        }
        if (command == "save") {
            SaveGameFile(game, argument);
            return Report("ok");
        }
        if (command == "load") {
            LoadGameFile(game, argument);
            return Report("ok row " + std::to_string(game.State().CurrentRow));
        }
        if (command == "close-to") {
            SaveClosingSettings(argument, ClosingSetOf(copy));
            return Report("ok");
        }
        SetProgramDirOverride(argument);
        if (command == "close") {
            SaveClosingSettings(ClosingSetOf(copy));
            return Report("ok");
        }
        if (command == "settings-path") {
            return Report(SettingsFilePath());
        }
        if (command == "read-settings") {
            const StartupSettings settings = ReadStartupSettings();
            std::string line = "ok";
            for (const ColourIndex slot : settings.SettingsPalette) {
                line += " " + std::to_string(slot);
            }
            return Report(line + (settings.AllowRepeats ? " repeats" : " unique"));
        }
    } catch (const EInOutError &error) {
        return Report("error " + std::to_string(error.ErrorCode) + " " + error.what());
    } catch (const ESettingsWriteError &error) {
        return Report(std::string("refused ") + error.what());
    }
    return Report("unknown command");
}

} // namespace

int main(int argc, char **argv) {
    if (argc < 2) {
        return 2;
    }
    // The third argument, when given, is the copy whose set a close writes.
    return Run(argv[1], argc > 2 ? argv[2] : "", argc > 3 ? std::atoi(argv[3]) : 0);
}
