// The game commands as whole flows: new game, open, save, save as, give up, and the
// questions before a game in progress is dropped.
#include "window_fixture.h"

#include "storage/fileio.h"
#include "storage/savegame.h"

#include <QDir>
#include <QFileInfo>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using Row = std::array<TColor, 4>;
constexpr Row Secret{clRed, clGreen, clBlue, clYellow};
constexpr Row Miss{clBlack, clWhite, clBlack, clWhite};

const QString Abandon = QStringLiteral("Opravdu přerušit rozehranou hru?");
const QString SaveFirst = QStringLiteral("Rozehranou hru uložit?");
const QString GivenUpRefusal = QStringLiteral("Ukončenou hru nelze uložit");

class CommandTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        Open();
        SetSecret(Secret);
    }
    // A game in progress: one scored row and one colour in the next.
    void PlaySomething() {
        FillRow(Miss);
        Score();
        ClickSwatch(1);
        ClickCell(2, 1);
        ASSERT_TRUE(TheGame().InProgress());
    }
    std::vector<QString> BoxTexts() const {
        std::vector<QString> texts;
        for (const auto &box : prompter.Boxes()) {
            texts.push_back(box.Text);
        }
        return texts;
    }
    bool IsFreshGame() const {
        return TheGame().State().CurrentRow == 1 && !TheGame().AnyCellFilled() &&
               Flags().Untouched && Flags().GameFileName.empty();
    }
};

TEST_F(CommandTest, ANewGameRightAfterStartAsksNothing) {
    MNew()->trigger();
    EXPECT_TRUE(prompter.Events().empty());
    EXPECT_TRUE(IsFreshGame());
}

struct AbandonCase {
    const char *name;
    std::vector<ModalResult> answers;
    std::vector<std::optional<QString>> saveDialog; // the save dialog's answers, if asked
    bool newGame;                                   // the command went through
    bool saved;
};
void PrintTo(const AbandonCase &c, std::ostream *os) {
    *os << c.name;
}

class AbandonQuestions : public CommandTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonQuestions, NewGameAsksBeforeDroppingAGameInProgress) {
    const AbandonCase c = GetParam();
    PlaySomething();
    const GameState before = State();
    prompter.Clear();
    for (ModalResult a : c.answers) {
        prompter.QueueAnswer(a);
    }
    for (const auto &f : c.saveDialog) {
        prompter.QueueFile(f ? std::optional<QString>(Path(*f)) : std::nullopt);
    }
    Choose(MNew());
    EXPECT_TRUE(prompter.AllAnswersUsed());
    EXPECT_EQ(prompter.Unanswered(), 0);
    ASSERT_FALSE(prompter.Beeps().empty());
    EXPECT_EQ(prompter.Beeps()[0], MB_ICONQUESTION);
    EXPECT_EQ(prompter.Beeps().size(), 1u); // the second question comes without a beep
    std::vector<QString> asked{Abandon};
    if (c.answers.size() > 1) {
        asked.push_back(SaveFirst);
    }
    EXPECT_EQ(BoxTexts(), asked);
    for (const auto &box : prompter.Boxes()) {
        EXPECT_EQ(box.Type, MsgDlgType::mtConfirmation);
        EXPECT_TRUE((box.Buttons == MsgDlgButtons{MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}));
    }
    if (c.newGame) {
        EXPECT_TRUE(IsFreshGame());
    } else {
        EXPECT_EQ(State(), before);
    }
    EXPECT_EQ(QFileInfo::exists(Path("hra.mx")), c.saved);
    if (c.saved) {
        EXPECT_EQ(ReadFile("hra.mx"), GameFile(before, false));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AbandonQuestions,
    ::testing::Values(AbandonCase{"No", {ModalResult::mrNo}, {}, false, false},
                      AbandonCase{
                          "YesThenNo", {ModalResult::mrYes, ModalResult::mrNo}, {}, true, false},
                      AbandonCase{"YesThenYesSaving",
                                  {ModalResult::mrYes, ModalResult::mrYes},
                                  {QStringLiteral("hra.mx")},
                                  true,
                                  true},
                      AbandonCase{"YesThenYesCancelled",
                                  {ModalResult::mrYes, ModalResult::mrYes},
                                  {std::nullopt},
                                  true,
                                  false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CommandTest, NoQuestionAfterASaveAWinOrGivingUp) {
    PlaySomething();
    prompter.QueueFile(Path("a.mx"));
    Choose(MUloz());
    prompter.Clear();
    Choose(MNew());
    EXPECT_TRUE(prompter.Events().empty());
    SetSecret(Secret);
    FillRow(Secret);
    Score();
    prompter.Clear();
    Choose(MNew());
    EXPECT_TRUE(prompter.Events().empty());
    PlaySomething();
    PressButton(Button2());
    Choose(MNew());
    EXPECT_TRUE(prompter.Events().empty());
    EXPECT_TRUE(IsFreshGame());
}

TEST_F(CommandTest, SaveAsksForANameOnceThenWritesWithoutAskingAndSaveAsMovesTheName) {
    PlaySomething();
    prompter.QueueFile(Path("prvni.mx"));
    Choose(MUloz());
    ASSERT_EQ(prompter.Dialogs().size(), 1u);
    const FileDialogOptions &asked = prompter.Dialogs()[0].Options;
    EXPECT_EQ(prompter.Dialogs()[0].Kind, ScriptedPrompter::DialogKind::Save);
    EXPECT_EQ(asked.Title, QStringLiteral("Uložení - zadej jméno"));
    EXPECT_EQ(asked.InitialDir, dir.path());
    EXPECT_EQ(asked.FileName, QStringLiteral("hra"));
    EXPECT_EQ(Flags().GameFileName, Path("prvni.mx").toStdString());
    EXPECT_EQ(ReadFile("prvni.mx"), GameFile(State(), false));
    EXPECT_TRUE(Flags().Untouched);

    ClickSwatch(3);
    ClickCell(2, 2);
    Choose(MUloz());
    EXPECT_EQ(prompter.Dialogs().size(), 1u); // no second dialog
    EXPECT_EQ(ReadFile("prvni.mx"), GameFile(State(), false));

    prompter.QueueFile(Path("druhy.mx"));
    Choose(MUlozJako());
    EXPECT_EQ(prompter.Dialogs().size(), 2u);
    EXPECT_EQ(Flags().GameFileName, Path("druhy.mx").toStdString());
    EXPECT_EQ(ReadFile("druhy.mx"), GameFile(State(), false));
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
}

// A program folder whose name is not UTF-8 is where the dialogs start, as any other: the
// default name there saves into that very folder, by its bytes, and opens from it again.
TEST_F(CommandTest, AProgramFolderNamedInBytesThatAreNotUtf8TakesTheDefaultSave) {
    const std::string folder = dir.path().toStdString() + "/bad\xff\xfeutf8";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteBytes(folder + "/jina.mx", "");
    SetProgramDirOverride(folder);
    PlaySomething();
    prompter.QueueFileInStartFolder(QStringLiteral("hra.mx"));
    Choose(MUloz());
    ASSERT_EQ(prompter.Dialogs().size(), 1u);
    EXPECT_TRUE(prompter.Dialogs()[0].StartFolderFiles.contains(QStringLiteral("jina.mx")))
        << "the dialog lists the folder";
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
    EXPECT_EQ(Flags().GameFileName, folder + "/hra.mx");
    const GameState saved = State();
    EXPECT_EQ(ReadBytes(folder + "/hra.mx"), GameFile(saved, false).toStdString());

    Choose(MNew());
    prompter.QueueFileInStartFolder(QStringLiteral("hra.mx"));
    Choose(MOtevri());
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
    EXPECT_EQ(State().Board, saved.Board);
    EXPECT_EQ(Flags().GameFileName, folder + "/hra.mx");
}

TEST_F(CommandTest, CtrlSSavesAndCtrlOOpens) {
    prompter.QueueFile(std::nullopt);
    QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
    prompter.QueueFile(std::nullopt);
    QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(prompter.Dialogs().size(), 2u);
    EXPECT_EQ(prompter.Dialogs()[0].Kind, ScriptedPrompter::DialogKind::Save);
    EXPECT_EQ(prompter.Dialogs()[1].Kind, ScriptedPrompter::DialogKind::Open);
    ClickSwatch(2);
    ClickCell(1, 1);
    prompter.QueueAnswer(ModalResult::mrYes);
    prompter.QueueAnswer(ModalResult::mrNo);
    QTest::keyClick(form.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(IsFreshGame());
}

TEST_F(CommandTest, AGivenUpGameCannotBeSaved) {
    PlaySomething();
    PressButton(Button2());
    for (QAction *item : {MUloz(), MUlozJako()}) {
        prompter.Clear();
        Choose(item);
        EXPECT_EQ(prompter.Beeps(), (std::vector<unsigned>{MB_ICONWARNING}));
        EXPECT_EQ(BoxTexts(), (std::vector<QString>{GivenUpRefusal}));
        EXPECT_EQ(prompter.Boxes()[0].Type, MsgDlgType::mtInformation);
        EXPECT_TRUE(prompter.Dialogs().empty());
    }
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.mx")}).isEmpty());
}

// Saved, then opened in a window of its own: the won game as it was, with the secret
// uncovered, four black pegs and nothing more to score.
TEST_F(CommandTest, ASolvedGameCanBeSavedAndOpensAgainSolved) {
    FillRow(Secret);
    Score();
    prompter.QueueFile(Path("vyhra.mx"));
    Choose(MUloz());
    EXPECT_EQ(ReadFile("vyhra.mx").size(), 372);
    const GameState won = State();

    form.reset();
    prompter.Clear();
    Open();
    prompter.QueueFile(Path("vyhra.mx"));
    Choose(MOtevri());
    EXPECT_TRUE(prompter.ErrorBoxes().empty());
    EXPECT_EQ(State().Board, won.Board);
    EXPECT_EQ(State().Pegs, won.Pegs);
    EXPECT_EQ(State().Secret, won.Secret);
    EXPECT_EQ(State().GamePalette, won.GamePalette);
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_TRUE(State().Solved);
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(BoardPixel(1, k), Colour(Secret[static_cast<std::size_t>(k - 1)])) << k;
        EXPECT_EQ(SecretPixel(k), Colour(Secret[static_cast<std::size_t>(k - 1)])) << k;
        EXPECT_EQ(PegPixel(k), Colour(clBlack)) << k;
    }
    EXPECT_FALSE(Button1()->isEnabled());
}

TEST_F(CommandTest, OpeningLoadsTheFileAndBringsTheWindowUpToDate) {
    // A game in progress elsewhere, with repeats allowed and another palette.
    GameState stored = State();
    stored.GamePalette = {15, 14, 2, 7, 11, 9};
    stored.Secret = SecretRow{{clAqua, clAqua, clLime, clTeal}};
    stored.Board[1] = BoardRow{{clAqua, clLime, clLime, clTeal}};
    stored.Pegs[1] = PegBlack;
    stored.Pegs[2] = PegBlack;
    stored.Pegs[3] = PegWhite;
    stored.CurrentRow = 2;
    WriteFile("ulozena.mx", GameFile(stored, true));

    prompter.QueueFile(Path("ulozena.mx"));
    Choose(MOtevri());
    ASSERT_EQ(prompter.Dialogs().size(), 1u);
    const FileDialogOptions &asked = prompter.Dialogs()[0].Options;
    EXPECT_EQ(prompter.Dialogs()[0].Kind, ScriptedPrompter::DialogKind::Open);
    EXPECT_EQ(asked.Title, QStringLiteral("Otevření - vyber soubor"));
    EXPECT_TRUE(asked.FileMustExist);
    EXPECT_EQ(asked.InitialDir, dir.path());
    EXPECT_TRUE(prompter.ErrorBoxes().empty());

    EXPECT_EQ(State().Board, stored.Board);
    EXPECT_EQ(State().Pegs, stored.Pegs);
    EXPECT_EQ(State().CurrentRow, 2);
    EXPECT_TRUE(TheGame().Settings().AllowRepeats);
    EXPECT_EQ(Label1()->text(), QStringLiteral("Hledat: nejedinečné barvy"));
    EXPECT_EQ(StaticText()[0]->Color(), clAqua);
    EXPECT_EQ(State().SelectedColour, clAqua);
    EXPECT_EQ(Image1()->Picture().pixelColor(25, 30), QColor(0, 255, 255));
    EXPECT_EQ(Flags().GameFileName, Path("ulozena.mx").toStdString());
    EXPECT_TRUE(Button1()->isEnabled());
    EXPECT_EQ(BoardPixel(1, 2), QColor(0, 255, 0));
    EXPECT_EQ(PegPixel(3), QColor(255, 255, 255));
    EXPECT_EQ(SecretPixel(1), QColor(255, 0, 0)); // covered

    // The game goes on where it stood.
    FillRow({clAqua, clAqua, clLime, clTeal});
    Score();
    EXPECT_TRUE(State().Solved);
}

TEST_F(CommandTest, ACancelledOpenLeavesTheGameInProgress) {
    PlaySomething();
    const GameState before = State();
    prompter.Clear();
    prompter.QueueAnswer(ModalResult::mrYes);
    prompter.QueueAnswer(ModalResult::mrNo);
    prompter.QueueFile(std::nullopt);
    Choose(MOtevri());
    EXPECT_EQ(BoxTexts(), (std::vector<QString>{Abandon, SaveFirst}));
    EXPECT_EQ(prompter.Dialogs().size(), 1u);
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Flags().Untouched);

    prompter.Clear();
    prompter.QueueAnswer(ModalResult::mrNo);
    Choose(MOtevri());
    EXPECT_TRUE(prompter.Dialogs().empty());
    EXPECT_EQ(State(), before);
}

TEST_F(CommandTest, AFileThatFailsToLoadIsReportedAndTheGameStaysWithItsOwnFile) {
    PlaySomething();
    prompter.QueueFile(Path("moje.mx"));
    Choose(MUloz());
    ClickSwatch(2);
    ClickCell(2, 2);
    const GameState before = State();
    WriteFile("kratka.mx", QByteArray(371, '\0'));
    prompter.QueueAnswer(ModalResult::mrYes);
    prompter.QueueAnswer(ModalResult::mrNo);
    prompter.QueueFile(Path("kratka.mx"));
    Choose(MOtevri());
    ASSERT_EQ(prompter.ErrorBoxes().size(), 1u);
    EXPECT_EQ(prompter.ErrorBoxes()[0].Caption, QStringLiteral("MORIX-Kamelindor"));
    EXPECT_EQ(prompter.ErrorBoxes()[0].Text, QStringLiteral("Read beyond end of file."));
    EXPECT_EQ(State(), before);
    // The next save goes to the game's own file, not to the one that was refused.
    EXPECT_EQ(Flags().GameFileName, Path("moje.mx").toStdString());
    Choose(MUloz());
    EXPECT_EQ(ReadFile("kratka.mx"), QByteArray(371, '\0'));
    EXPECT_EQ(ReadFile("moje.mx"), GameFile(before, false));
}

TEST_F(CommandTest, AFailedSaveIsReportedAndTheNewGameThatAskedForItDoesNotStart) {
    PlaySomething();
    const GameState before = State();
    prompter.QueueAnswer(ModalResult::mrYes);
    prompter.QueueAnswer(ModalResult::mrYes);
    prompter.QueueFile(Path("chybi/hra.mx")); // a folder that does not exist
    Choose(MNew());
    ASSERT_EQ(prompter.ErrorBoxes().size(), 1u);
    EXPECT_EQ(prompter.ErrorBoxes()[0].Caption, QStringLiteral("MORIX-Kamelindor"));
    EXPECT_TRUE(prompter.ErrorBoxes()[0].Text.endsWith(QLatin1Char('.')));
    EXPECT_EQ(State(), before);
    EXPECT_EQ(Flags().GameFileName, Path("chybi/hra.mx").toStdString());
}

// A file-size limit below a saved game: the writes stop short, as on a full disk, and the
// save is reported as the disk being full, by Ulož jako and by Ulož; the file keeps what it
// held and the game goes on (the program's own handling of the limit's signal keeps this
// test alive, as it keeps the game).
TEST_F(CommandTest, ASaveBeyondTheFileSizeLimitIsReportedAsADiskFullAndKeepsTheOldFile) {
    fileio::ReportFileSizeLimitAsError();
    PlaySomething();
    WriteFile("stara.mx", QByteArray(372, '\x01'));
    const GameState before = State();
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = 200;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    prompter.QueueFile(Path("stara.mx"));
    Choose(MUlozJako());
    Choose(MUloz());
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    ASSERT_EQ(prompter.ErrorBoxes().size(), 2u);
    for (const auto &box : prompter.ErrorBoxes()) {
        EXPECT_EQ(box.Caption, QStringLiteral("MORIX-Kamelindor"));
        EXPECT_EQ(box.Text, QStringLiteral("Disk full."));
    }
    EXPECT_EQ(ReadFile("stara.mx"), QByteArray(372, '\x01'));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"stara.mx"});
    EXPECT_EQ(State(), before);
    EXPECT_FALSE(Flags().Untouched);
}

// A program folder that cannot take a saved game (an installed program's, or here one that
// is gone; root may write anywhere else) sends the dialogs to the player's documents.
TEST_F(CommandTest, DialogsStartInTheDocumentsFolderWhenTheProgramFolderIsNotWritable) {
    struct Restore {
        QByteArray home = qgetenv("HOME");
        std::optional<QByteArray> config = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                               ? std::optional(qgetenv("XDG_CONFIG_HOME"))
                                               : std::nullopt;
        ~Restore() {
            qputenv("HOME", home);
            config ? qputenv("XDG_CONFIG_HOME", *config) : qunsetenv("XDG_CONFIG_HOME");
        }
    } restore;
    const QString player = Path(QStringLiteral("hrac"));
    ASSERT_TRUE(QDir().mkpath(player + QStringLiteral("/.config")));
    qputenv("HOME", player.toUtf8());
    qputenv("XDG_CONFIG_HOME", (player + QStringLiteral("/.config")).toUtf8());
    SetProgramDirOverride(Path(QStringLiteral("gone")).toStdString());
    const auto startFolders = [&] {
        prompter.QueueFile(std::nullopt);
        Choose(MOtevri());
        prompter.QueueFile(std::nullopt);
        Choose(MUlozJako());
        std::vector<QString> folders;
        for (const auto &dialog : prompter.Dialogs()) {
            folders.push_back(dialog.Options.InitialDir);
        }
        prompter.Clear();
        return folders;
    };

    // No documents folder of its own: home.
    EXPECT_EQ(startFolders(), (std::vector<QString>{player, player}));

    const QString documents = player + QStringLiteral("/Dokumenty");
    ASSERT_TRUE(QDir().mkpath(documents));
    QFile dirs(player + QStringLiteral("/.config/user-dirs.dirs"));
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Dokumenty\"\n");
    dirs.close();
    EXPECT_EQ(startFolders(), (std::vector<QString>{documents, documents}));

    // Named but missing: home again.
    ASSERT_TRUE(QDir(documents).removeRecursively());
    EXPECT_EQ(startFolders(), (std::vector<QString>{player, player}));

    SetProgramDirOverride(dir.path().toStdString());
    EXPECT_EQ(startFolders(), (std::vector<QString>{dir.path(), dir.path()}));
}

} // namespace
