#include "dialogfolder.h"

#include "storage/settingspath.h"
#include "util/programdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Where the dialogs start when the program's folder cannot take a saved game.
QString PlayersFolder() {
    // The toolkit's folders follow $HOME alone: without it they would all be under "/".
    const char *home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        const std::optional<std::string> player = HomeFolder();
        return player ? QFile::decodeName(QByteArray::fromStdString(*player)) : QDir::rootPath();
    }
    // Without a documents folder in user-dirs.dirs the toolkit names ~/Documents, which
    // need not exist.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}

} // namespace

DialogFolder::DialogFolder() {
    const std::string programDir = ProgramDir();
    if (!ProgramDirIsPackaged() && IsWritableFolder(programDir)) {
        text_ = QFile::decodeName(QByteArray::fromStdString(programDir));
        if (QFile::encodeName(text_).toStdString() == programDir) {
            return;
        }
        held_ = ::open(programDir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        const QString standIn = QStringLiteral("/proc/self/fd/%1").arg(held_);
        if (held_ >= 0 && QFileInfo(standIn).isDir()) {
            text_ = standIn;
            bytes_ = programDir;
            return;
        }
        // No way to name it to the dialog (no /proc): as a folder that takes no game.
        if (held_ >= 0) {
            ::close(held_);
            held_ = -1;
        }
    }
    text_ = PlayersFolder();
}

DialogFolder::~DialogFolder() {
    if (held_ >= 0) {
        ::close(held_);
    }
}

std::string DialogFolder::PathOf(const QString &chosen) const {
    const std::string path = QFile::encodeName(chosen).toStdString();
    if (held_ < 0) {
        return path;
    }
    const std::string standIn = QFile::encodeName(text_).toStdString();
    if (path == standIn) {
        return bytes_;
    }
    if (path.size() > standIn.size() && path.compare(0, standIn.size(), standIn) == 0 &&
        path[standIn.size()] == '/') {
        return bytes_ + path.substr(standIn.size());
    }
    return path;
}
