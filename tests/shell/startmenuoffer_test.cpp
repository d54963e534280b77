#include "desktopentryreader.h"
#include "xdgsandbox.h"

#include "shell/desktopentry.h"
#include "shell/startmenu.h"
#include "shell/startmenuoffer.h"
#include "tests/support/scriptedprompter.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::set<std::string> ProgramFiles{
    "config/menus/applications-merged/morix-morix_morix.menu",
    "data/applications/morix-morix_morix.desktop",
    "data/desktop-directories/morix-morix.directory",
};

const std::set<std::string> HelpFiles{
    "config/menus/applications-merged/morix-morix_napoveda.menu",
    "data/applications/morix-morix_napoveda.desktop",
};

class StartMenuOfferTest : public XdgSandbox {
protected:
    void SetUp() override {
        XdgSandbox::SetUp();
        // The program's folder lies outside the menu folders, so that FilesWritten shows
        // only what the offer wrote.
        ASSERT_TRUE(programFolder_.isValid());
        programDir_ = programFolder_.path().toStdString() + "/Hry/Morix";
        fs::create_directories(programDir_);
        executable_ = programDir_ + "/morix";
    }

    void PutHelpFile() { std::ofstream(programDir_ + "/morix.hlp") << "help"; }
    // GLib's loader takes only entries whose program is there.
    void PutProgram() {
        std::ofstream(executable_) << "#!/bin/sh\n";
        fs::permissions(executable_, fs::perms::owner_all);
    }

    void Offer(const QStringList &arguments) {
        RunStartMenuOffer(arguments, prompter_, executable_, programDir_);
    }

    std::map<std::string, std::string> Entry(const std::string &relative) {
        return ReadDesktopEntry(Root() / relative).value_or(std::map<std::string, std::string>{});
    }

    std::set<std::string> Union(const std::set<std::string> &a, const std::set<std::string> &b) {
        std::set<std::string> all = a;
        all.insert(b.begin(), b.end());
        return all;
    }

    TemporaryDir programFolder_;
    std::string programDir_;
    std::string executable_;
    ScriptedPrompter prompter_;
};

TEST_F(StartMenuOfferTest, AsksWithTheQuestionSoundAndAnInformationBox) {
    prompter_.QueueAnswer(ModalResult::mrNo);
    Offer({"-setup"});

    EXPECT_EQ(prompter_.Events(), (std::vector<ScriptedPrompter::EventKind>{
                                      ScriptedPrompter::EventKind::Beep,
                                      ScriptedPrompter::EventKind::Box,
                                  }));
    EXPECT_EQ(prompter_.Beeps(), std::vector<unsigned>{MB_ICONQUESTION});
    ASSERT_EQ(prompter_.Boxes().size(), 1u);
    const ScriptedPrompter::Box &box = prompter_.Boxes().front();
    EXPECT_EQ(box.Text, QStringLiteral("Chceš vytvořit zástupce v nabidce Start?"));
    EXPECT_EQ(box.Type, MsgDlgType::mtInformation);
    EXPECT_TRUE(box.Buttons == (MsgDlgButtons{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}));
}

TEST_F(StartMenuOfferTest, YesWithoutHelpFileCreatesTheProgramItemOnly) {
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});

    EXPECT_EQ(FilesWritten(), ProgramFiles);
    const auto entry = Entry("data/applications/morix-morix_morix.desktop");
    EXPECT_EQ(entry.at("Name"), "Morix");
    EXPECT_EQ(SplitDesktopExec(entry.at("Exec")),
              std::optional(std::vector<std::string>{executable_, "%f"}));
    EXPECT_EQ(UnescapeDesktopString(entry.at("Path")),
              std::optional(programFolder_.path().toStdString() + "/Hry"));
    ExpectValid(Root() / "data/applications/morix-morix_morix.desktop");
    EXPECT_TRUE(prompter_.AllAnswersUsed());
    EXPECT_EQ(prompter_.Boxes().size(), 1u); // the question only
}

TEST_F(StartMenuOfferTest, YesWithHelpFileAddsTheHelpItem) {
    PutHelpFile();
    PutProgram();
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});

    EXPECT_EQ(FilesWritten(), Union(ProgramFiles, HelpFiles));
    const auto help = Entry("data/applications/morix-morix_napoveda.desktop");
    EXPECT_EQ(help.at("Type"), "Application");
    EXPECT_EQ(help.at("Name"), "Nápověda");
    EXPECT_EQ(SplitDesktopExec(help.at("Exec")),
              std::optional(std::vector<std::string>{executable_, "--napoveda"}));
    // Both items start where the program's item does.
    EXPECT_EQ(help.at("Path"), Entry("data/applications/morix-morix_morix.desktop").at("Path"));
    ExpectValid(Root() / "data/applications/morix-morix_napoveda.desktop");
    EXPECT_EQ(LoadWithGLib({Root() / "data/applications/morix-morix_morix.desktop",
                            Root() / "data/applications/morix-morix_napoveda.desktop"})
                  .size(),
              2u);
}

TEST_F(StartMenuOfferTest, AFolderNamedLikeTheHelpFileDoesNotCount) {
    fs::create_directories(programDir_ + "/morix.hlp");
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});
    EXPECT_EQ(FilesWritten(), ProgramFiles);
}

TEST_F(StartMenuOfferTest, AnyOtherAnswerCreatesNothing) {
    PutHelpFile();
    for (const ModalResult answer : {ModalResult::mrNo, ModalResult::mrNone, ModalResult::mrOK}) {
        prompter_.QueueAnswer(answer);
        Offer({"-setup"});
    }
    EXPECT_EQ(prompter_.Boxes().size(), 3u);
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(StartMenuOfferTest, AnyOtherCommandLineSkipsTheOffer) {
    PutHelpFile();
    const std::vector<QStringList> commandLines{{},
                                                {"-SETUP"},
                                                {"-Setup"},
                                                {"setup"},
                                                {"/setup"},
                                                {"-setup", "x"},
                                                {"x", "-setup"},
                                                {"-setup", "-setup"},
                                                {"-setup "},
                                                {""}};
    for (const QStringList &arguments : commandLines) {
        prompter_.QueueAnswer(ModalResult::mrYes);
        Offer(arguments);
        EXPECT_TRUE(prompter_.Events().empty()) << arguments.join(' ').toStdString();
        prompter_.Clear();
    }
    EXPECT_TRUE(FilesWritten().empty());
}

TEST_F(StartMenuOfferTest, AProgramInARootLikeFolderGetsNoWorkingDirectory) {
    executable_ = "/Morix/morix";
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});
    const auto entry = Entry("data/applications/morix-morix_morix.desktop");
    EXPECT_EQ(entry.count("Path"), 0u);
    EXPECT_EQ(SplitDesktopExec(entry.at("Exec")),
              std::optional(std::vector<std::string>{"/Morix/morix", "%f"}));
    ExpectValid(Root() / "data/applications/morix-morix_morix.desktop");
}

TEST_F(StartMenuOfferTest, OfferingTwiceGivesTheSameFiles) {
    PutHelpFile();
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});
    const std::set<std::string> first = FilesWritten();
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});
    EXPECT_EQ(FilesWritten(), first);
    EXPECT_EQ(first, Union(ProgramFiles, HelpFiles));
}

// A folder name in Latin-2, as an old archive unpacks it: no desktop entry can name it.
TEST_F(StartMenuOfferTest, AFolderNameThatIsNotUtf8WritesNeitherItemAndSaysSo) {
    programDir_ = programFolder_.path().toStdString() + "/Hry/Hlavolamy \xE8\xE1st";
    fs::create_directories(programDir_);
    executable_ = programDir_ + "/morix";
    PutHelpFile();
    prompter_.QueueAnswer(ModalResult::mrYes);
    Offer({"-setup"});

    EXPECT_TRUE(FilesWritten().empty());
    EXPECT_EQ(prompter_.Beeps(), (std::vector<unsigned>{MB_ICONQUESTION, MB_ICONWARNING}));
    ASSERT_EQ(prompter_.Boxes().size(), 2u);
    const ScriptedPrompter::Box &box = prompter_.Boxes().back();
    EXPECT_EQ(box.Text, QStringLiteral("Zástupci v nabídce Start nebyli vytvořeni: cesta k "
                                       "programu není platný text UTF-8."));
    EXPECT_EQ(box.Type, MsgDlgType::mtInformation);
    EXPECT_TRUE(box.Buttons == MsgDlgButtons{MsgDlgBtn::mbOK});
}

// A prompter whose box fails, as a broken display might.
class ThrowingPrompter final : public Prompter {
public:
    void MessageBeep(unsigned) override {}
    ModalResult MessageDlg(const QString &, MsgDlgType, MsgDlgButtons) override {
        throw std::runtime_error("no display");
    }
    std::optional<QString> ExecuteOpenDialog(const FileDialogOptions &) override { return {}; }
    std::optional<QString> ExecuteSaveDialog(const FileDialogOptions &) override { return {}; }
    void ShowErrorBox(const QString &, const QString &) override {}
};

TEST_F(StartMenuOfferTest, AFailingBoxEndsTheOfferQuietly) {
    ThrowingPrompter prompter;
    EXPECT_NO_THROW(RunStartMenuOffer({"-setup"}, prompter, executable_, programDir_));
    EXPECT_TRUE(FilesWritten().empty());
}

// Whether a child of this process can take that user (and the group nogroup): the root of
// a user namespace (`unshare -r`, as some package builds run) cannot become a user that its
// namespace does not map.
bool CanBecome(uid_t uid) {
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        ::_exit(::setgid(65534) == 0 && ::setuid(uid) == 0 ? 0 : 1);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A user the password database does not know, for whom only root can stand in; nullopt
// when the tests cannot become one.
std::optional<uid_t> UnknownUser() {
    if (::getpwuid(::getuid()) == nullptr) {
        return ::getuid();
    }
    if (::geteuid() != 0) {
        return std::nullopt;
    }
    for (uid_t uid = 3999999999u; uid > 3999999900u; --uid) {
        if (::getpwuid(uid) == nullptr) {
            return CanBecome(uid) ? std::optional<uid_t>(uid) : std::nullopt;
        }
    }
    return std::nullopt;
}

// With no HOME, no XDG folders and no home in the user database there is nowhere to put the
// menu: the player is told so, as for a path no entry can hold.
TEST_F(StartMenuOfferTest, NoHomeAtAllWritesNeitherItemAndSaysSo) {
    const std::optional<uid_t> user = UnknownUser();
    if (!user) {
        GTEST_SKIP() << "only root that may take any user can run as a user without an entry in "
                        "the user database";
    }
    PutHelpFile();
    int results[2];
    ASSERT_EQ(::pipe(results), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through the pipe: a failed check here would never reach the
        // test's record.
        ::close(results[0]);
        std::string report;
        if (::getuid() != *user && (::setgid(65534) != 0 || ::setuid(*user) != 0)) {
            report = "could not become the unknown user";
        } else {
            for (const char *name : {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
                SetEnvironment(name, std::nullopt);
            }
            ScriptedPrompter prompter;
            prompter.QueueAnswer(ModalResult::mrYes);
            RunStartMenuOffer({"-setup"}, prompter, executable_, programDir_);
            for (const unsigned beep : prompter.Beeps()) {
                report += std::to_string(beep) + " ";
            }
            for (const ScriptedPrompter::Box &box : prompter.Boxes()) {
                report += "| " + box.Text.toStdString();
            }
        }
        const ssize_t written = ::write(results[1], report.data(), report.size());
        ::_exit(written == static_cast<ssize_t>(report.size()) ? 0 : 1);
    }
    ::close(results[1]);
    std::string report;
    char buffer[512];
    for (ssize_t n; (n = ::read(results[0], buffer, sizeof buffer)) > 0;) {
        report.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(results[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(report, std::to_string(MB_ICONQUESTION) + " " + std::to_string(MB_ICONWARNING) +
                          " | Chceš vytvořit zástupce v nabidce Start?" +
                          "| Zástupci v nabídce Start nebyli vytvořeni: domovská složka "
                          "uživatele není známa.");
    EXPECT_TRUE(FilesWritten().empty());
}

} // namespace
