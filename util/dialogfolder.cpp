#include "dialogfolder.h"

#include "util/programdir.h"
#include "util/settingspath.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DialogStartFolder() {
    const std::string programDir = ProgramDir();
    if (IsWritableFolder(programDir)) {
        return QString::fromStdString(programDir);
    }
    // Without a documents folder in user-dirs.dirs the toolkit names ~/Documents, which
    // need not exist.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir()) {
        return documents;
    }
    return QDir::homePath();
}
