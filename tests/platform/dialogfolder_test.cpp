// Where the file dialogs start, and how the name they give back becomes a path again.
#include "platform/dialogfolder.h"
#include "platform/qtprompter.h"
#include "util/programdir.h"

#include "tests/support/temporarydir.h"
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets the program's folder for one test.
struct ProgramFolder {
    explicit ProgramFolder(const std::string &folder) { SetProgramDirOverride(folder); }
    ~ProgramFolder() { SetProgramDirOverride(std::nullopt); }
};

// How many descriptors the process holds.
int OpenDescriptors() {
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files).size());
}

TEST(DialogFolder, WithoutHomeIsTheHomeThatTheUserDatabaseHolds) {
    const passwd *entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    const QString databaseHome = QString::fromLocal8Bit(entry->pw_dir);
    TemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that is not there takes no saved game, for root as well.
    const ProgramFolder gone(dir.filePath(QStringLiteral("gone")).toStdString());
    const char *saved = std::getenv("HOME");
    const std::optional<std::string> home =
        saved ? std::optional<std::string>(saved) : std::nullopt;
    ::unsetenv("HOME");
    const QString folder = DialogFolder().Text();
    if (home) {
        ::setenv("HOME", home->c_str(), 1);
    }
    EXPECT_EQ(QDir::cleanPath(folder).toStdString(), QDir::cleanPath(databaseHome).toStdString());
}

// A name that text can carry (diacritics, a line feed) is given as it is and taken back
// unchanged.
TEST(DialogFolder, AFolderNamedInTextIsGivenByItsName) {
    TemporaryDir dir;
    for (const std::string name : {"hry_ěščř", "dva\nřádky"}) {
        const std::string folder = dir.path().toStdString() + "/" + name;
        ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
        const ProgramFolder program(folder);
        const DialogFolder start;
        EXPECT_EQ(start.Text(), QString::fromStdString(folder));
        EXPECT_EQ(start.PathOf(start.Text() + QStringLiteral("/hra.mx")), folder + "/hra.mx");
    }
}

// A name that is not UTF-8 has no text: the dialog is given the open folder under the
// system's name for it, lists the folder's files there, and its answers come back as paths
// in the folder by its own bytes. Nothing stays open afterwards.
TEST(DialogFolder, AFolderNamedInBytesThatAreNotUtf8IsListedAndSavedIntoByItsBytes) {
    TemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/bad\xff\xfeutf8";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteBytes(folder + "/jina.mx", "");
    const ProgramFolder program(folder);
    const int before = OpenDescriptors();
    {
        const DialogFolder start;
        EXPECT_TRUE(QDir(start.Text()).entryList(QDir::Files).contains(QStringLiteral("jina.mx")))
            << start.Text().toStdString();
        EXPECT_EQ(start.PathOf(start.Text() + QStringLiteral("/hra.mx")), folder + "/hra.mx");
        EXPECT_EQ(start.PathOf(start.Text()), folder);
        const QString elsewhere = dir.path() + QStringLiteral("/jinde.mx");
        EXPECT_EQ(start.PathOf(elsewhere), elsewhere.toStdString());
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// The toolkit's own save dialog, started there: it shows the folder's files, and its
// default name is a file in the folder.
TEST(DialogFolder, TheSaveDialogStartsInAFolderNamedInBytesThatAreNotUtf8) {
    TemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/bad\xff\xfeutf8";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteBytes(folder + "/jina.mx", "");
    const ProgramFolder program(folder);
    const DialogFolder start;
    FileDialogOptions options;
    options.Name = QStringLiteral("SaveDialog1");
    options.FilterName = QStringLiteral("MORIX - hra");
    options.FilterPattern = QStringLiteral("*.mx");
    options.DefaultExt = QStringLiteral("mx");
    options.FileName = QStringLiteral("hra");
    options.InitialDir = start.Text();
    bool listed = false;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto *files = dialog->findChild<QFileSystemModel *>();
        ASSERT_NE(files, nullptr);
        listed = QTest::qWaitFor(
            [&] { return files->index(start.Text() + QStringLiteral("/jina.mx")).isValid(); });
        QMetaObject::invokeMethod(dialog, "accept");
    });
    QtPrompter prompter;
    const std::optional<QString> chosen = prompter.ExecuteSaveDialog(options);
    EXPECT_TRUE(listed);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(start.PathOf(*chosen), folder + "/hra.mx");
}

} // namespace
