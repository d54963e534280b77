// Where the file dialogs start when the program's folder cannot take a saved game.
#include "platform/dialogfolder.h"
#include "util/programdir.h"

#include "tests/support/temporarydir.h"
#include <QDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {

TEST(DialogStartFolder, WithoutHomeIsTheHomeThatTheUserDatabaseHolds) {
    const passwd *entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const QString databaseHome = QString::fromLocal8Bit(entry->pw_dir);
    TemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that is not there takes no saved game, for root as well.
    SetProgramDirOverride(dir.filePath(QStringLiteral("gone")).toStdString());
    const char *saved = std::getenv("HOME");
    const std::optional<std::string> home =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::unsetenv("HOME");
    const QString folder = DialogStartFolder();
    if (home) {
        ::setenv("HOME", home->c_str(), 1);
    }
    SetProgramDirOverride(std::nullopt);
    EXPECT_EQ(QDir::cleanPath(folder).toStdString(), QDir::cleanPath(databaseHome).toStdString());
}

} // namespace
