#include "desktopentryreader.h"
#include "xdgsandbox.h"

#include "shell/startmenu.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct CutCase {
    std::string Path;
    std::string Expected;
};

class CutTwoPathLevelsTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutTwoPathLevelsTest, KeepsWhatLiesBeforeTheSecondSeparatorFromTheEnd) {
    EXPECT_EQ(CutTwoPathLevels(GetParam().Path), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, CutTwoPathLevelsTest,
    ::testing::Values(CutCase{"/usr/games/morix/morix", "/usr/games"},
                      CutCase{"/home/hráč/Hry/Morix/morix", "/home/hráč/Hry"},
                      CutCase{"/opt/morix", ""}, // the first character is the second "/"
                      CutCase{"/morix", ""},     // only one separator
                      CutCase{"morix", ""},      // none at all
                      CutCase{"", ""}, CutCase{"a//b", "a"}, // neighbouring separators both count
                      CutCase{"/a/b/", "/a"},                // a trailing separator counts as well
                      CutCase{"C:\\Hry\\MORIX.EXE", ""}));   // backslashes are ordinary

std::string ReadWhole(const fs::path &file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a menu file says: the submenu's name, its directory entry and the entries it takes.
struct MenuContent {
    std::string RootName;
    std::string SubmenuName;
    std::string Directory;
    std::vector<std::string> Filenames;
};

// Reads the menu file as XML, failing the test when it is not well-formed.
MenuContent ReadMenu(const fs::path &file) {
    QFile in(QString::fromStdString(file.string()));
    EXPECT_TRUE(in.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&in);
    MenuContent menu;
    int depth = 0;
    std::vector<QString> path;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            path.push_back(xml.name().toString());
            if (xml.name() == QStringLiteral("Menu")) {
                ++depth;
            }
            const bool inSubmenu = depth == 2;
            if (xml.name() == QStringLiteral("Name")) {
                const std::string name = xml.readElementText().toStdString();
                path.pop_back();
                (inSubmenu ? menu.SubmenuName : menu.RootName) = name;
            } else if (xml.name() == QStringLiteral("Directory") && inSubmenu) {
                menu.Directory = xml.readElementText().toStdString();
                path.pop_back();
            } else if (xml.name() == QStringLiteral("Filename") && inSubmenu && path.size() >= 2 &&
                       path[path.size() - 2] == QStringLiteral("Include")) {
                menu.Filenames.push_back(xml.readElementText().toStdString());
                path.pop_back();
            }
        } else if (xml.isEndElement()) {
            if (xml.name() == QStringLiteral("Menu")) {
                --depth;
            }
            path.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << file << ": " << xml.errorString().toStdString();
    return menu;
}

class AddStartMenuGroupTest : public XdgSandbox {
protected:
    StartMenuFiles FilesFor(const std::string &group, const std::string &item) {
        std::optional<StartMenuFiles> files = StartMenuFilesFor(group, item);
        EXPECT_TRUE(files.has_value());
        return files.value_or(StartMenuFiles{});
    }

    std::map<std::string, std::string> Entry(const fs::path &file) {
        std::optional<std::map<std::string, std::string>> keys = ReadDesktopEntry(file);
        EXPECT_TRUE(keys.has_value()) << file;
        return keys.value_or(std::map<std::string, std::string>{});
    }
};

TEST_F(AddStartMenuGroupTest, ProgramItemRunsTheExecutableFromTwoLevelsUp) {
    AddStartMenuGroup("Morix", {{"Morix", "/usr/games/morix/morix"}});

    const StartMenuFiles files = FilesFor("Morix", "Morix");
    EXPECT_EQ(files.Entry, DataHome() / "applications" / "morix-morix_morix.desktop");
    EXPECT_EQ(files.Directory, DataHome() / "desktop-directories" / "morix-morix.directory");
    EXPECT_EQ(files.Menu,
              ConfigHome() / "menus" / "applications-merged" / "morix-morix_morix.menu");
    EXPECT_EQ(FilesWritten(), (std::set<std::string>{
                                  "config/menus/applications-merged/morix-morix_morix.menu",
                                  "data/applications/morix-morix_morix.desktop",
                                  "data/desktop-directories/morix-morix.directory",
                              }));

    const auto entry = Entry(files.Entry);
    EXPECT_EQ(entry.at("Type"), "Application");
    EXPECT_EQ(entry.at("Name"), "Morix");
    EXPECT_EQ(SplitDesktopExec(entry.at("Exec")),
              std::optional(std::vector<std::string>{"/usr/games/morix/morix", "%f"}));
    EXPECT_EQ(entry.at("MimeType"), "application/x-morix-game;");
    EXPECT_EQ(UnescapeDesktopString(entry.at("Path")), std::optional<std::string>("/usr/games"));
    ExpectValid(files.Entry);

    const auto directory = Entry(files.Directory);
    EXPECT_EQ(directory.at("Type"), "Directory");
    EXPECT_EQ(directory.at("Name"), "Morix");
    ExpectValid(files.Directory);

    const MenuContent menu = ReadMenu(files.Menu);
    EXPECT_EQ(menu.RootName, "Applications");
    EXPECT_EQ(menu.SubmenuName, "Morix");
    EXPECT_EQ(menu.Directory, "morix-morix.directory");
    EXPECT_EQ(menu.Filenames, std::vector<std::string>{"morix-morix_morix.desktop"});
}

TEST_F(AddStartMenuGroupTest, HelpItemRunsTheProgramsHelpViewer) {
    const std::string program = "/home/hráč/Hry/Morix 1.3/morix";
    AddStartMenuGroup("Morix", {{"Nápověda", program, StartMenuItemKind::HelpViewer}});

    const StartMenuFiles files = FilesFor("Morix", "Nápověda");
    EXPECT_EQ(files.Entry.filename(), "morix-morix_napoveda.desktop");
    const auto entry = Entry(files.Entry);
    EXPECT_EQ(entry.at("Type"), "Application");
    EXPECT_EQ(UnescapeDesktopString(entry.at("Name")), std::optional<std::string>("Nápověda"));
    EXPECT_EQ(SplitDesktopExec(entry.at("Exec")),
              std::optional(std::vector<std::string>{program, "--napoveda"}));
    EXPECT_EQ(UnescapeDesktopString(entry.at("Path")),
              std::optional<std::string>("/home/hráč/Hry"));
    EXPECT_EQ(entry.count("MimeType"), 0u);
    EXPECT_EQ(entry.count("URL"), 0u);
    ExpectValid(files.Entry);
    EXPECT_EQ(ReadMenu(files.Menu).Filenames,
              std::vector<std::string>{"morix-morix_napoveda.desktop"});
}

// GLib's loader is what GLib-based menus and `gio launch` use; it refuses entries that
// other readers take (a link, a program that is not there, a "%" in the program's path), so
// both items must pass it as well as the validator, and started by GLib run exactly the
// program, in the item's working folder.
class GLibLaunchTest : public AddStartMenuGroupTest,
                       public ::testing::WithParamInterface<std::string> {};

TEST_P(GLibLaunchTest, GLibLoadsAndStartsBothItems) {
    const fs::path folder = Root() / "Moje hry" / GetParam();
    fs::create_directories(folder);
    const std::string program = (folder / "morix").string();
    // Stands in for the program: tells how it was run.
    std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" \"$(pwd)\"\n";
    fs::permissions(program, fs::perms::owner_all);
    ASSERT_EQ(AddStartMenuGroup("Morix", {{"Morix", program, StartMenuItemKind::Program},
                                          {"Nápověda", program, StartMenuItemKind::HelpViewer}}),
              StartMenuResult::Written);
    const fs::path game = FilesFor("Morix", "Morix").Entry;
    const fs::path help = FilesFor("Morix", "Nápověda").Entry;
    ExpectValid(game);
    ExpectValid(help);
    // Each line: file, name, command line, working folder.
    const std::vector<std::string> loaded = LoadWithGLib({game, help});
    ASSERT_EQ(loaded.size(), 2u);
    const std::string path = (Root() / "Moje hry").string();
    EXPECT_EQ(loaded[0].rfind(game.string() + "\tMorix\t", 0), 0u) << loaded[0];
    EXPECT_EQ(loaded[1].rfind(help.string() + "\tNápověda\t", 0), 0u) << loaded[1];
    for (const std::string &line : loaded) {
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), path) << line;
    }

    const fs::path saved = Root() / "hra 100%.mx";
    std::ofstream(saved) << "";
    EXPECT_EQ(LaunchWithGLib(game, saved),
              (std::vector<std::string>{program, saved.string(), path}));
    EXPECT_EQ(LaunchWithGLib(game), (std::vector<std::string>{program, path}));
    EXPECT_EQ(LaunchWithGLib(help), (std::vector<std::string>{program, "--napoveda", path}));
}

INSTANTIATE_TEST_SUITE_P(Folders, GLibLaunchTest,
                         ::testing::Values("Mor\"ix $HOME", "50%", "100%f %u %%", "a=b", "%",
                                           "`id` \\ 'x'"));

TEST_F(AddStartMenuGroupTest, ItemsGoInAllOrNone) {
    // The help item's name cannot be written, so the program's item is not either.
    EXPECT_EQ(
        AddStartMenuGroup(
            "Morix", {{"Morix", "/usr/games/morix/morix", StartMenuItemKind::Program},
                      {"Nápo\x1Bvěda", "/usr/games/morix/morix", StartMenuItemKind::HelpViewer}}),
        StartMenuResult::NotRepresentable);
    // A program folder whose name is not UTF-8 (Latin-2 "á" here) fails both at once.
    EXPECT_EQ(
        AddStartMenuGroup("Morix",
                          {{"Morix", "/hry/Hr\xE1\x20/x/morix", StartMenuItemKind::Program},
                           {"Nápověda", "/hry/Hr\xE1\x20/x/morix", StartMenuItemKind::HelpViewer}}),
        StartMenuResult::NotRepresentable);
    EXPECT_TRUE(FilesWritten().empty());

    // The second entry cannot be written: what the first call wrote is taken back.
    fs::create_directories(DataHome() / "applications" / "morix-morix_napoveda.desktop");
    EXPECT_EQ(AddStartMenuGroup(
                  "Morix", {{"Morix", "/usr/games/morix/morix", StartMenuItemKind::Program},
                            {"Nápověda", "/usr/games/morix/morix", StartMenuItemKind::HelpViewer}}),
              StartMenuResult::NotWritten);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(AddStartMenuGroupTest, NoWorkingDirectoryWhenTheCutLeavesNothing) {
    for (const std::string program : {"/morix", "/Morix/morix"}) {
        AddStartMenuGroup("Morix", {{"Morix", program}});
        const auto entry = Entry(FilesFor("Morix", "Morix").Entry);
        EXPECT_EQ(entry.count("Path"), 0u) << program;
        EXPECT_EQ(SplitDesktopExec(entry.at("Exec")),
                  std::optional(std::vector<std::string>{program, "%f"}));
        ExpectValid(FilesFor("Morix", "Morix").Entry);
    }
}

TEST_F(AddStartMenuGroupTest, AnEmptyStringWritesNothing) {
    AddStartMenuGroup("", {{"Morix", "/usr/games/morix/morix"}});
    AddStartMenuGroup("Morix", {{"", "/usr/games/morix/morix"}});
    AddStartMenuGroup("Morix", {{"Morix", ""}});
    AddStartMenuGroup("", {{"", "", StartMenuItemKind::HelpViewer}});
    EXPECT_TRUE(FilesWritten().empty());
}

// Every character that means something to a shell, to the quoting rules or to the string
// escapes, plus letters beyond ASCII and the blanks a reader might trim.
class AwkwardPathTest : public AddStartMenuGroupTest,
                        public ::testing::WithParamInterface<std::string> {};

TEST_P(AwkwardPathTest, ExecRunsExactlyThatOneProgram) {
    const std::string program = GetParam();
    AddStartMenuGroup("Morix", {{"Morix", program}});
    const StartMenuFiles files = FilesFor("Morix", "Morix");
    const auto entry = Entry(files.Entry);

    EXPECT_EQ(ProgramRunBy(entry.at("Exec")),
              std::optional(std::vector<std::string>{program, "%f"}))
        << "Exec=" << entry.at("Exec");
    const std::string directory = CutTwoPathLevels(program);
    if (directory.empty()) {
        EXPECT_EQ(entry.count("Path"), 0u);
    } else {
        EXPECT_EQ(UnescapeDesktopString(entry.at("Path")), std::optional(directory))
            << "Path=" << entry.at("Path");
    }
    ExpectValid(files.Entry);
}

TEST_P(AwkwardPathTest, HelpItemRunsExactlyThatProgram) {
    const std::string program = GetParam();
    AddStartMenuGroup("Morix", {{"Nápověda", program, StartMenuItemKind::HelpViewer}});
    const StartMenuFiles files = FilesFor("Morix", "Nápověda");
    const auto entry = Entry(files.Entry);
    EXPECT_EQ(ProgramRunBy(entry.at("Exec")),
              std::optional(std::vector<std::string>{program, "--napoveda"}))
        << "Exec=" << entry.at("Exec");
    ExpectValid(files.Entry);
}

INSTANTIATE_TEST_SUITE_P(
    Characters, AwkwardPathTest,
    ::testing::Values("/tmp/Moje hry/Morix/morix", "/tmp/\"uvozovky\" a 'apostrofy'/x/morix",
                      "/tmp/100% $HOME ${PATH} %f %%u/x/morix",
                      "/tmp/zpětná\\lomítka\\\\a\\\"/x/mor\\ix", "/tmp/`id` $(id)/x/morix",
                      "/tmp/Žluťoučký kůň úpěl ďábelské ódy/Morix/morix",
                      "/tmp/;&|<>*?#~=!/x/morix", "/tmp/ mezera na krajích /x/morix ",
                      "/tmp/tab\there/new\nline/cr\rx/morix", "/tmp/konec\\/x/morix\\"));

TEST_F(AddStartMenuGroupTest, TextAFileCannotCarryWritesNothing) {
    AddStartMenuGroup("Morix", {{"Morix", "/tmp/bell\a/x/morix"}});
    AddStartMenuGroup("Morix", {{"Morix", "/tmp/broken \xC3(/x/morix"}});
    AddStartMenuGroup("Morix", {{"Esc\x1B", "/usr/games/morix/morix"}});
    AddStartMenuGroup("Mor\x7Fix", {{"Morix", "/usr/games/morix/morix"}});
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(AddStartMenuGroupTest, NamesCannotClimbOutOfTheMenuFolders) {
    AddStartMenuGroup("../../..", {{"../../etc/passwd", "/usr/games/morix/morix"}});
    AddStartMenuGroup("a/b", {{"/", "/usr/games/morix/morix"}});
    AddStartMenuGroup(".", {{"..", "/usr/games/morix/morix"}});

    const std::set<std::string> written = FilesWritten();
    EXPECT_FALSE(written.empty());
    for (const std::string &file : written) {
        const fs::path path(file);
        const fs::path folder = path.parent_path();
        EXPECT_TRUE(folder == "data/applications" || folder == "data/desktop-directories" ||
                    folder == "config/menus/applications-merged")
            << file;
        EXPECT_EQ(path.filename().string().rfind("morix-", 0), 0u) << file;
    }
}

TEST_F(AddStartMenuGroupTest, GroupNameStaysTheSubmenuNameWithoutSlashes) {
    AddStartMenuGroup("Hry & <věci>/Morix", {{"Morix", "/usr/games/morix/morix"}});
    const StartMenuFiles files = FilesFor("Hry & <věci>/Morix", "Morix");
    EXPECT_EQ(ReadMenu(files.Menu).SubmenuName, "Hry & <věci>-Morix");
    EXPECT_EQ(UnescapeDesktopString(Entry(files.Directory).at("Name")),
              std::optional<std::string>("Hry & <věci>/Morix"));
    ExpectValid(files.Directory);
}

TEST_F(AddStartMenuGroupTest, OfferingAgainReplacesTheSameFiles) {
    AddStartMenuGroup("Morix", {{"Morix", "/usr/games/morix/morix"}});
    AddStartMenuGroup("Morix",
                      {{"Nápověda", "/usr/games/morix/morix", StartMenuItemKind::HelpViewer}});
    const std::set<std::string> first = FilesWritten();
    std::map<std::string, std::string> contents;
    for (const std::string &file : first) {
        contents[file] = ReadWhole(Root() / file);
    }

    AddStartMenuGroup("Morix", {{"Morix", "/usr/games/morix/morix"}});
    AddStartMenuGroup("Morix",
                      {{"Nápověda", "/usr/games/morix/morix", StartMenuItemKind::HelpViewer}});

    EXPECT_EQ(FilesWritten(), first);
    EXPECT_EQ(first.size(), 5u); // two entries, two menu files, one directory entry
    for (const auto &[file, content] : contents) {
        EXPECT_EQ(ReadWhole(Root() / file), content) << file;
    }
}

TEST_F(AddStartMenuGroupTest, ANewPathReplacesTheOldEntry) {
    AddStartMenuGroup("Morix", {{"Morix", "/old/place/morix/morix"}});
    AddStartMenuGroup("Morix", {{"Morix", "/new/place/morix/morix"}});
    const auto entry = Entry(FilesFor("Morix", "Morix").Entry);
    EXPECT_EQ(SplitDesktopExec(entry.at("Exec")),
              std::optional(std::vector<std::string>{"/new/place/morix/morix", "%f"}));
    EXPECT_EQ(FilesWritten().size(), 3u);
}

TEST_F(AddStartMenuGroupTest, RelativePathsAreMadeAbsolute) {
    AddStartMenuGroup("Morix", {{"Morix", "bin/morix"}});
    const auto entry = Entry(FilesFor("Morix", "Morix").Entry);
    const std::optional<std::vector<std::string>> exec = SplitDesktopExec(entry.at("Exec"));
    ASSERT_TRUE(exec && exec->size() == 2);
    EXPECT_EQ(fs::path(exec->front()), fs::absolute("bin/morix"));
}

TEST_F(AddStartMenuGroupTest, WithoutXdgVariablesTheFilesGoUnderHome) {
    SetEnvironment("XDG_DATA_HOME", std::nullopt);
    SetEnvironment("XDG_CONFIG_HOME", "relative/is/ignored");
    AddStartMenuGroup("Morix", {{"Morix", "/usr/games/morix/morix"}});
    EXPECT_EQ(FilesWritten(), (std::set<std::string>{
                                  "home/.config/menus/applications-merged/morix-morix_morix.menu",
                                  "home/.local/share/applications/morix-morix_morix.desktop",
                                  "home/.local/share/desktop-directories/morix-morix.directory",
                              }));
}

// A session started without HOME (a service, "su -c", a bare container) still has the home
// that the password database gives, as the settings file does.
TEST_F(AddStartMenuGroupTest, WithoutHomeTheFilesGoToTheHomeOfTheUserDatabase) {
    const passwd *user = ::getpwuid(::getuid());
    ASSERT_TRUE(user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/')
        << "the user running the tests has no home in the user database";
    const fs::path home = user->pw_dir;
    SetEnvironment("XDG_DATA_HOME", std::nullopt);
    SetEnvironment("XDG_CONFIG_HOME", std::nullopt);
    for (const std::optional<std::string> &value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative")}) {
        SetEnvironment("HOME", value);
        const std::optional<StartMenuFiles> files = StartMenuFilesFor("Morix", "Morix");
        ASSERT_TRUE(files.has_value()) << "HOME=" << value.value_or("(unset)");
        EXPECT_EQ(files->Entry, home / ".local/share/applications/morix-morix_morix.desktop");
        EXPECT_EQ(files->Directory,
                  home / ".local/share/desktop-directories/morix-morix.directory");
        EXPECT_EQ(files->Menu, home / ".config/menus/applications-merged/morix-morix_morix.menu");
    }
}

TEST_F(AddStartMenuGroupTest, AnUnwritableFolderLeavesTheMenuAlone) {
    // A folder where the entry should go: the entry cannot be written, so the menu file,
    // which would name it, must not be either.
    fs::create_directories(DataHome() / "applications" / "morix-morix_morix.desktop");
    AddStartMenuGroup("Morix", {{"Morix", "/usr/games/morix/morix"}});
    EXPECT_FALSE(
        fs::exists(ConfigHome() / "menus" / "applications-merged" / "morix-morix_morix.menu"));
    EXPECT_FALSE(fs::exists(DataHome() / "desktop-directories" / "morix-morix.directory"));
}

} // namespace
