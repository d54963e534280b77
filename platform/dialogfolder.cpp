#include "dialogfolder.h"

#include "storage/settingspath.h"
#include "util/programdir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdlib>

QString DialogStartFolder() {
    const std::string programDir = ProgramDir();
    if (!ProgramDirIsPackaged() && IsWritableFolder(programDir)) {
        return QString::fromStdString(programDir);
    }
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
