#pragma once

#include <filesystem>
#include <optional>
#include <string>

// What an item of a start-menu group does when chosen.
enum class StartMenuItemKind {
    Program,  // runs the command line, a program's path, with no arguments
    Document, // opens the file at the command line with the desktop's viewer for it
};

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

// Where the files of an item go: $XDG_DATA_HOME (default ~/.local/share) and
// $XDG_CONFIG_HOME (default ~/.config); nullopt when neither a usable variable nor an
// absolute $HOME gives a place.
std::optional<StartMenuFiles> StartMenuFilesFor(const std::string &group,
                                                const std::string &itemName);

// Puts an item into the submenu group of the desktop's application menu, replacing the
// files of an earlier item of the same group and name. A program's item starts in
// CutTwoPathLevels(commandLine). Does nothing when a string is empty or cannot be written
// into a desktop entry faithfully; reports nothing, not even a failed write.
void AddStartMenuGroup(const std::string &group, const std::string &itemName,
                       const std::string &commandLine,
                       StartMenuItemKind kind = StartMenuItemKind::Program);
