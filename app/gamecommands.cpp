// The main window's game commands: the scoring and give-up buttons and the game menu's new
// game, open, save, save as and end, with the questions they ask first.
#include "platform/dialogfolder.h"
#include "platform/errorhandler.h"
#include "storage/fileio.h"
#include "storage/savegame.h"
#include "zakl_okno.h"

namespace {

// What a file dialog must find free before it opens: it holds four descriptors while it
// shows (its folder watcher, its thread's wakeup, the icon and type caches) and opens more
// for a moment as it reads the folder. With too few the toolkit ends the program or stalls;
// the player is told instead, as of any file that cannot be opened.
constexpr int FileDialogDescriptors = 6;

} // namespace

void TForm1::Button1Click() {
    TakeKeyboardToBoard();
    const ScoreOutcome outcome = game_.ScoreCurrentRow();
    if (outcome == ScoreOutcome::Scored || outcome == ScoreOutcome::Won) {
        CurrentRowBegins();
    } else {
        reader_->UpdateFocus();
    }
    switch (outcome) {
    case ScoreOutcome::IncompleteRow:
        prompter_.MessageBeep(MB_ICONINFORMATION);
        prompter_.MessageDlg(QStringLiteral("Je nutno zadat komplet celou řádku!"),
                             MsgDlgType::mtInformation, {MsgDlgBtn::mbOK});
        break;
    case ScoreOutcome::Won:
        prompter_.MessageBeep(MB_OK);
        prompter_.MessageDlg(QStringLiteral("OK - gratuluji"), MsgDlgType::mtInformation,
                             {MsgDlgBtn::mbOK});
        break;
    case ScoreOutcome::Ignored:
    case ScoreOutcome::Scored:
        break;
    }
}

void TForm1::Button2Click() {
    TakeKeyboardToBoard();
    game_.GiveUp();
    // The game's end leaves the mark on the current row's place, the board itself, which
    // tells how the game ended; the keys take it up to the scored rows from there.
    marks_.ToCurrentRow(game_.State().CurrentRow);
    ShowMarkPlaced();
}

bool TForm1::AbandonQuestion() {
    if (!game_.InProgress()) {
        return true;
    }
    prompter_.MessageBeep(MB_ICONQUESTION);
    if (prompter_.MessageDlg(QStringLiteral("Opravdu přerušit rozehranou hru?"),
                             MsgDlgType::mtConfirmation,
                             {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}) == ModalResult::mrNo) {
        return false;
    }
    if (prompter_.MessageDlg(QStringLiteral("Rozehranou hru uložit?"), MsgDlgType::mtConfirmation,
                             {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo}) == ModalResult::mrYes) {
        // A failed save ends the whole command here, so the game in progress stays.
        MUlozClick();
    }
    return true;
}

void TForm1::MNewClick() {
    if (!AbandonQuestion()) {
        return;
    }
    game_.NewGame();
    CurrentRowBegins();
}

void TForm1::MOtevriClick() {
    if (!AbandonQuestion()) {
        return;
    }
    const DialogFolder folder;
    OpenDialog1.InitialDir = folder.Text();
    fileio::RequireFreeDescriptors(FileDialogDescriptors);
    const std::optional<QString> path = prompter_.ExecuteOpenDialog(OpenDialog1);
    if (!path) {
        return;
    }
    LoadChosenFile(folder.PathOf(*path));
}

void TForm1::LoadChosenFile(const std::string &path) {
    // A file that fails to load leaves the game as it was, and with it the name of the
    // game's own file: a later save must not land in the file that was refused.
    const std::string previous = flags_.GameFileName;
    flags_.GameFileName = path;
    try {
        LoadGame(flags_.GameFileName);
    } catch (...) {
        flags_.GameFileName = previous;
        throw;
    }
}

// No question first: the game on the board has only just been started. An error is shown
// as the message loop shows one from the open command.
void TForm1::OpenGameFile(const std::string &path) {
    RunGuarded(prompter_, [&] { LoadChosenFile(path); });
}

// LoadGame: the file is read and checked whole before it replaces the game.
void TForm1::LoadGame(const std::string &path) {
    LoadGameFile(game_, path);
    CurrentRowBegins();
}

// SaveGame: the game counts as untouched only once the file is written. The reader hears
// where it went on the board: a save from the swatches or the buttons brings the keyboard
// there, as a save through the dialog does.
void TForm1::SaveGame(const std::string &path) {
    SaveGameFile(game_, path);
    reader_->TellSave(path);
    if (QAccessible::isActive()) {
        TakeKeyboardToBoard();
    }
}

bool TForm1::RefuseGivenUpSave() {
    if (!flags_.GivenUp) {
        return false;
    }
    prompter_.MessageBeep(MB_ICONWARNING);
    prompter_.MessageDlg(QStringLiteral("Ukončenou hru nelze uložit"), MsgDlgType::mtInformation,
                         {MsgDlgBtn::mbOK});
    return true;
}

void TForm1::SaveWithDialog() {
    const DialogFolder folder;
    SaveDialog1.InitialDir = folder.Text();
    fileio::RequireFreeDescriptors(FileDialogDescriptors);
    const std::optional<QString> path = prompter_.ExecuteSaveDialog(SaveDialog1);
    if (!path) {
        return;
    }
    flags_.GameFileName = folder.PathOf(*path);
    SaveGame(flags_.GameFileName);
}

void TForm1::MUlozClick() {
    if (RefuseGivenUpSave()) {
        return;
    }
    if (!flags_.GameFileName.empty()) {
        SaveGame(flags_.GameFileName);
        return;
    }
    SaveWithDialog();
}

void TForm1::MUlozJakoClick() {
    if (RefuseGivenUpSave()) {
        return;
    }
    SaveWithDialog();
}

void TForm1::MKonecClick() {
    close();
}
