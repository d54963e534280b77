#include "xdgsandbox.h"

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cstdlib>

void SetEnvironment(const char *name, const std::optional<std::string> &value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

void XdgSandbox::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
        const char *value = std::getenv(name);
        saved_.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
    }
    SetEnvironment("HOME", (Root() / "home").string());
    SetEnvironment("XDG_DATA_HOME", DataHome().string());
    SetEnvironment("XDG_CONFIG_HOME", ConfigHome().string());
}

void XdgSandbox::TearDown() {
    for (const Saved &s : saved_) {
        SetEnvironment(s.Name, s.Value);
    }
}

std::filesystem::path XdgSandbox::Root() const {
    return dir_.path().toStdString();
}

std::set<std::string> XdgSandbox::FilesWritten() const {
    std::set<std::string> files;
    for (const auto &entry : std::filesystem::recursive_directory_iterator(Root())) {
        if (!entry.is_directory()) {
            files.insert(entry.path().lexically_relative(Root()).string());
        }
    }
    return files;
}

void XdgSandbox::ExpectValid(const std::filesystem::path &file) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(tool.isEmpty()) << "desktop-file-validate is missing (Debian package "
                                    "desktop-file-utils, installed by make setup)";
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(tool, {QString::fromStdString(file.string())});
    ASSERT_TRUE(process.waitForFinished(-1));
    const QString output = QString::fromUtf8(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << output.toStdString();
    // Warnings and hints count too: the entries should be clean, not just acceptable.
    EXPECT_TRUE(output.trimmed().isEmpty()) << file << ":\n" << output.toStdString();
}

std::vector<std::string> LoadWithGLib(const std::vector<std::filesystem::path> &files) {
    QStringList arguments;
    for (const std::filesystem::path &file : files) {
        arguments << QString::fromStdString(file.string());
    }
    QProcess process;
    process.start(QStringLiteral(MORIX_GIO_PROBE), arguments);
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << "an entry did not load with GLib";
    std::vector<std::string> lines;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (!line.isEmpty()) {
            lines.push_back(line.toStdString());
        }
    }
    return lines;
}

std::vector<std::string> LaunchWithGLib(const std::filesystem::path &entry,
                                        const std::optional<std::filesystem::path> &file) {
    QStringList arguments{QStringLiteral("--launch"), QString::fromStdString(entry.string())};
    if (file) {
        arguments << QString::fromStdString(file->string());
    }
    QProcess process;
    process.start(QStringLiteral(MORIX_GIO_PROBE), arguments);
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0)
        << entry << ": " << QString::fromUtf8(process.readAllStandardError()).toStdString();
    std::vector<std::string> lines;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split('\n')) {
        if (!line.isEmpty()) {
            lines.push_back(line.toStdString());
        }
    }
    return lines;
}
