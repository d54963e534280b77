#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What an item of a start-menu group does when chosen. Both kinds are launchers
// (Type=Application), which every freedesktop menu shows.
enum class StartMenuItemKind {
    Program,    // runs the command line, a program's path; a saved game given to the
                // launcher is passed on to it (MIME type application/x-morix-game)
    HelpViewer, // runs the program at the command line with --napoveda: its help alone
};

struct StartMenuItem {
    std::string Name;
    std::string CommandLine;
    StartMenuItemKind Kind = StartMenuItemKind::Program;
};

// The type of the saved games, which the program's item opens.
inline constexpr const char *SavedGameMimeType = "application/x-morix-game";

// The three files behind one item. The group's submenu, like every menu, is built by the
// desktop from all the menu files it finds, so each item brings its own and an item never
// has to read what an earlier one wrote.
struct StartMenuFiles {
    std::filesystem::path Entry;     // <data>/applications/morix-<group>_<item>.desktop
    std::filesystem::path Directory; // <data>/desktop-directories/morix-<group>.directory
    std::filesystem::path Menu;      // <config>/menus/applications-merged/morix-<group>_<item>.menu
};

// The part of path before its second "/" counted from the end; "" when path has fewer than
// two. "/usr/games/morix/morix" gives "/usr/games", "/morix/morix" gives "".
std::string CutTwoPathLevels(const std::string &path);

// Where the files of an item go: DataHome and ConfigHome, $XDG_DATA_HOME (default
// ~/.local/share) and $XDG_CONFIG_HOME (default ~/.config), the home being HomeFolder's;
// nullopt when no home can be found.
std::optional<StartMenuFiles> StartMenuFilesFor(const std::string &group,
                                                const std::string &itemName);

enum class StartMenuResult {
    Written,          // every item is in the menu
    NotRepresentable, // a name or path cannot be written into a desktop entry faithfully
                      // (not UTF-8, control characters): nothing was written
    NoHome,           // the player has no home to put the files in: nothing was written
    NotWritten,       // an empty string or a failed write: nothing is left of this call
};

// Puts the items into the submenu group of the desktop's application menu, all of them or
// none, replacing the files of earlier items of the same group and names. Each item starts
// in CutTwoPathLevels(its command line).
StartMenuResult AddStartMenuGroup(const std::string &group,
                                  const std::vector<StartMenuItem> &items);
