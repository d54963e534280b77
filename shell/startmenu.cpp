#include "startmenu.h"

#include "desktopentry.h"

#include "storage/settingspath.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>

#include <system_error>
#include <variant>

namespace fs = std::filesystem;

namespace {

// Every file name the program writes starts with this, so its files are told from others.
constexpr const char *Vendor = "morix-";

// The new content goes to a fresh file beside the old one, which it replaces only when
// complete, so a failure never leaves a torn entry behind.
bool WriteReplacing(const fs::path &file, const std::string &content) {
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error) {
        return false;
    }
    QSaveFile out(QFile::decodeName(QByteArray::fromStdString(file.native())));
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    const auto size = static_cast<qint64>(content.size());
    if (out.write(content.data(), size) != size) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

std::optional<std::string> LauncherEntry(const StartMenuItem &item, const std::string &program) {
    const std::optional<std::string> nameValue = DesktopEntryValue(item.Name);
    const std::optional<std::string> exec = DesktopEntryExec(program);
    const std::string directory = CutTwoPathLevels(program);
    const std::optional<std::string> pathValue = DesktopEntryValue(directory);
    if (!nameValue || !exec || !pathValue) {
        return std::nullopt;
    }
    std::string entry = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    entry += "Name=" + *nameValue + "\n";
    if (item.Kind == StartMenuItemKind::Program) {
        // A saved game opened from a file manager comes as the one argument.
        entry += "Exec=" + *exec + " %f\n";
        entry += std::string("MimeType=") + SavedGameMimeType + ";\n";
    } else {
        entry += "Exec=" + *exec + " --napoveda\n";
    }
    // An empty Path would not mean "no working directory" to every launcher.
    if (!directory.empty()) {
        entry += "Path=" + *pathValue + "\n";
    }
    entry += "Terminal=false\n";
    return entry;
}

std::optional<std::string> DirectoryEntry(const std::string &group) {
    const std::optional<std::string> nameValue = DesktopEntryValue(group);
    if (!nameValue) {
        return std::nullopt;
    }
    return "[Desktop Entry]\nType=Directory\nVersion=1.0\nName=" + *nameValue + "\n";
}

std::optional<std::string> MenuFile(const std::string &group, const StartMenuFiles &files) {
    // A menu name must not hold "/", which separates the steps of a menu path.
    std::string menuName = group;
    for (char &c : menuName) {
        if (c == '/') {
            c = '-';
        }
    }
    const std::optional<std::string> nameText = MenuXmlText(menuName);
    if (!nameText) {
        return std::nullopt;
    }
    // The file names are slugs of ASCII letters, digits and "-", "_", ".": nothing to escape.
    std::string menu = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<Menu>\n"
                       "  <Name>Applications</Name>\n"
                       "  <Menu>\n";
    menu += "    <Name>" + *nameText + "</Name>\n";
    menu += "    <Directory>" + files.Directory.filename().string() + "</Directory>\n";
    menu += "    <Include>\n";
    menu += "      <Filename>" + files.Entry.filename().string() + "</Filename>\n";
    menu += "    </Include>\n"
            "  </Menu>\n"
            "</Menu>\n";
    return menu;
}

} // namespace

std::string CutTwoPathLevels(const std::string &path) {
    int separators = 0;
    for (std::size_t i = path.size(); i > 0; --i) {
        if (path[i - 1] == '/' && ++separators == 2) {
            return path.substr(0, i - 1);
        }
    }
    return {};
}

std::optional<StartMenuFiles> StartMenuFilesFor(const std::string &group,
                                                const std::string &itemName) {
    // The same home as the settings file's: a session without HOME still has one.
    const std::optional<std::string> dataHome = DataHome();
    const std::optional<std::string> configHome = ConfigHome();
    if (!dataHome || !configHome) {
        return std::nullopt;
    }
    const fs::path data(*dataHome);
    const fs::path config(*configHome);
    const std::string groupPart = Vendor + MenuFileSlug(group);
    const std::string itemPart = groupPart + "_" + MenuFileSlug(itemName);
    return StartMenuFiles{
        .Entry = data / "applications" / (itemPart + ".desktop"),
        .Directory = data / "desktop-directories" / (groupPart + ".directory"),
        .Menu = config / "menus" / "applications-merged" / (itemPart + ".menu"),
    };
}

namespace {

// One item's files and what goes into them.
struct PreparedItem {
    StartMenuFiles Files;
    std::string Entry;
    std::string Menu;
};

// Everything the items need, or the reason why they cannot be written.
std::variant<std::vector<PreparedItem>, StartMenuResult>
Prepare(const std::string &group, const std::vector<StartMenuItem> &items) {
    std::vector<PreparedItem> prepared;
    for (const StartMenuItem &item : items) {
        if (item.Name.empty() || item.CommandLine.empty()) {
            return StartMenuResult::NotWritten;
        }
        std::string program = item.CommandLine;
        // A launcher runs an entry from no particular folder, so a path relative to ours
        // would name something else there. A bare program name is looked up in PATH.
        if (program.find('/') != std::string::npos && !fs::path(program).is_absolute()) {
            std::error_code error;
            const fs::path absolute = fs::absolute(program, error);
            if (error) {
                return StartMenuResult::NotWritten;
            }
            program = absolute.string();
        }
        const std::optional<StartMenuFiles> files = StartMenuFilesFor(group, item.Name);
        if (!files) {
            return StartMenuResult::NoHome;
        }
        const std::optional<std::string> entry = LauncherEntry(item, program);
        const std::optional<std::string> menu = MenuFile(group, *files);
        if (!entry || !menu) {
            return StartMenuResult::NotRepresentable;
        }
        prepared.push_back({*files, *entry, *menu});
    }
    return prepared;
}

} // namespace

StartMenuResult AddStartMenuGroup(const std::string &group,
                                  const std::vector<StartMenuItem> &items) {
    try {
        if (group.empty() || items.empty()) {
            return StartMenuResult::NotWritten;
        }
        const std::optional<std::string> directory = DirectoryEntry(group);
        if (!directory) {
            return StartMenuResult::NotRepresentable;
        }
        auto prepared = Prepare(group, items);
        if (const StartMenuResult *refused = std::get_if<StartMenuResult>(&prepared)) {
            return *refused;
        }
        const auto &ready = std::get<std::vector<PreparedItem>>(prepared);
        // The menu files last, so that none ever names an entry that is not there; a
        // failure takes back what this call wrote, so that no item stands alone.
        std::vector<fs::path> written;
        const auto write = [&written](const fs::path &file, const std::string &content) {
            if (!WriteReplacing(file, content)) {
                return false;
            }
            written.push_back(file);
            return true;
        };
        bool ok = write(ready.front().Files.Directory, *directory);
        for (const PreparedItem &item : ready) {
            ok = ok && write(item.Files.Entry, item.Entry);
        }
        for (const PreparedItem &item : ready) {
            ok = ok && write(item.Files.Menu, item.Menu);
        }
        if (!ok) {
            for (auto file = written.rbegin(); file != written.rend(); ++file) {
                std::error_code error;
                fs::remove(*file, error);
            }
            return StartMenuResult::NotWritten;
        }
        return StartMenuResult::Written;
    } catch (...) {
        // Like the shell it stands in for, the group is a courtesy: nothing here may stop
        // the program from starting.
        return StartMenuResult::NotWritten;
    }
}
