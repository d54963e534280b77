#pragma once

// The main window keeps the names its controls and handlers have always had, so that each
// behaviour can be traced to its description. What each name is:
//
//   TForm1          the main window; FormCreate builds the game, closeEvent saves settings
//   DrawGrid1       the board: 10 rows of 4 cells, row 1 at the top
//   DrawGrid2       the pegs: 2 x 20 small cells, two rows of them beside each board row
//   DrawGrid3       the secret: 4 cells, covered until the game ends (key chord: Ctrl,
//                   space, R and H held over it)
//   Button1         "Ukaž úspěch", the scoring button (Button1Click)
//   Button2         "Ukončení", the give-up button (Button2Click)
//   Panel1          the palette panel holding the six swatches
//   StaticText1..6  the swatches; a click picks the colour to paint with (PriradBarvu)
//   Image1          the piece in the selected colour
//   Label1          the mode caption: "Hledat: jedinečné barvy" / "nejedinečné barvy"
//   GradText1       the "Kamelindor" / "MORIX" logo; Timer1 changes its colours
//   MHra            "&Hra": MNew, MOtevri, MUloz, MUlozJako, N1 (a line), MKonec
//   MNastav         "&Nastavení": MShodaColor (unique colours), MPaleta (palette dialog)
//   MHelp           "&Nápověda": MHelpObsah, MHelpPopis, MMezera1 (a line), MAbout
//   PopupMenu1      the row menu on a right click: Moznaceni (the cell, as a title),
//                   MOpis (copy a row), MNuluj (clear the row), Mprohod with
//                   MPorhod1..4 (swap with column 1..4)
//   OpenDialog1, SaveDialog1  the file dialogs' settings
//   MenuRow, MenuCol          the cell the row menu was opened on

#include "boardmove.h"
#include "boardview.h"
#include "engine/game.h"
#include "form1controls.h"
#include "platform/errorhandler.h"
#include "platform/prompter.h"
#include "platform/windowsystem.h"
#include "screenreader.h"
#include "storage/settings.h"
#include "windowplacing.h"

#include <QAccessible>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <optional>

class HelpViewer;
class TStaticText;
class HeldKeys;
class KeyboardPlay;
struct PlayKey;

// The main window: the board, the pegs, the covered secret, the palette and the game's
// commands. It makes its controls (Form1Controls) and wires them: what the grids show and
// say is the view's (BoardView), the keys become the keyboard's actions in its one filter
// (KeyboardPlay), and those, the mouse and the row menu become moves on the game and the
// keyboard's mark (ApplyMove), where the mark goes being the marks' own (BoardMarks). It is
// the game's display; every question it asks goes through the prompter. Nothing derives
// from it: the game calls its display functions while the window is still being made, and
// those must be the window's own.
class TForm1 final : public QMainWindow, public GameDisplay, private Form1Controls {
    Q_OBJECT
public:
    // arguments: the command line without the program's own name; windowSystem: the rules of
    // the window system it opens on.
    TForm1(Prompter &prompter, const QStringList &arguments,
           const WindowSystem &windowSystem = RunningWindowSystem(), QWidget *parent = nullptr);
    ~TForm1() override;

    // A saved game named on the command line, opened as "&Otevři" opens a chosen file; path
    // holds the name's bytes as the system gave them, and Ulož saves back to the same bytes.
    void OpenGameFile(const std::string &path);
    // Timer1's tick: the logo takes two new colours.
    void Timer1Timer();
    // What the keyboard holds down, as the window's widgets have seen it.
    const HeldKeys &Keys() const;

    // The board cell under a point of DrawGrid1's client area, from 1; 0 outside every cell.
    int BoardRowAt(int x, int y) const;
    int BoardColAt(int x, int y) const;
    bool IsOnCurrentRow(int x, int y) const;

    // What the game asks of its display.
    void RepaintBoard() override;
    void RepaintPegs() override;
    void RepaintSecret() override;
    void SetModeCaption(const std::string &caption) override;
    void EnableScoring(bool enabled) override;
    void ShowSwatchColours(const Palette &palette) override;
    void ShowPiece(TColor colour) override;

protected:
    // FormClose: the settings go to the settings file, whatever closed the window.
    void closeEvent(QCloseEvent *event) override;
    // Places the window again once the window manager's frame around it is known.
    bool event(QEvent *event) override;

private:
    // Tests reach the game and the window's own fields through this; controls they find by
    // their object names.
    friend struct FormTestAccess;

    // Handlers.
    void PriradBarvu(const TStaticText &sender);
    void DrawGrid1MouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void DrawGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void EnableSwapItems(int col);
    void MOpisClick();
    void MNulujClick();
    void MPorhod1Click() { SwapWithMenuCell(1); }
    void MPorhod2Click() { SwapWithMenuCell(2); }
    void MPorhod3Click() { SwapWithMenuCell(3); }
    void MPorhod4Click() { SwapWithMenuCell(4); }
    void Button1Click();
    void Button2Click();
    void MNewClick();
    void MOtevriClick();
    void MUlozClick();
    void MUlozJakoClick();
    void MKonecClick();
    // Settings, help and decoration.
    void MNastavClick() { UpdateSettingsMenu(); }
    void UpdateSettingsMenu();
    void MShodaColorClick();
    void MPaletaClick();
    void MHelpObsahClick();
    void MHelpPopisClick();
    void MAboutClick();
    // The key chord completed over the focused secret grid.
    void DrawGrid3KeyPress();
    // Keyboard play: every action of the keyboard's filter, whichever control has the focus.
    void KeyboardPlayKey(const PlayKey &key);

    // Ctrl+Z: the current row goes back one change.
    void TakeBackClick();
    // The keys of the classic desktop beside the menus' own: F10 opens the menu bar on its
    // first menu, F1 the help's contents; and each menu is named for a screen reader.
    void CreateDesktopKeys();

    // The window's own fields that belong to the game (Untouched, GivenUp, GameFileName),
    // and the game they report to.
    WindowFlags flags_;
    Game game_;
    // The window's own state beside the game: the keyboard's mark, the swatch picked last and
    // the row menu's cell (MenuRow, MenuCol), with the mark's rules; and the board as the
    // player sees and hears it.
    BoardMarks marks_;
    BoardView view_{game_, marks_};
    // What the reader hears as the game goes on; made with the board.
    std::optional<BoardReader> reader_;

    void ConnectHandlers();
    void ConnectHints();
    void CreateTakeBackKey();
    // Names, the grids' cells, the keyboard's focus and its order, for a screen reader.
    void ConnectScreenReader();
    ReaderCell ReaderCellAt(int col, int row, QAccessible::Text kind) const;
    void FormCreate();
    // The steps of FormCreate after the start-menu offer, from the settings given.
    void StartWith(const StartupSettings &settings);
    void OfferStartMenu();
    HelpViewer &HelpWindow();
    void ShowCrossCursors();
    // The questions before a game in progress is dropped; false when the player keeps it.
    bool AbandonQuestion();
    void LoadGame(const std::string &path);
    void SaveGame(const std::string &path);
    bool RefuseGivenUpSave();
    void SaveWithDialog();
    void SaveSettings();
    void SwapWithMenuCell(int column);
    // A move of the mouse, the keys or the row menu, made on the game and the mark
    // (ApplyMove); the board repaints and the reader hears what it did.
    void Play(const BoardMove &move);
    void OpenRowMenu(int row, int col);
    void LoadChosenFile(const std::string &path);
    void HideMark();
    // The mark was put on a cell: the board shows it there, and the reader's focus goes with it.
    void ShowMarkPlaced();
    void CurrentRowBegins();
    // A command the player gave, run so that the reader hears its outcome once: where the
    // command told the reader nothing (nothing changed, or a change under a mark that
    // stays), the reader is told the marked cell again.
    void TellingReader(const std::function<void()> &command);
    // The handler wrapped as Guarded wraps it, and told to the reader as above.
    auto Told(void (TForm1::*handler)()) {
        return [this, handler] {
            TellingReader([&] { RunGuarded(prompter_, [&] { (this->*handler)(); }); });
        };
    }
    // A dialog, box or the help window has closed: the board has the keyboard again.
    void KeyboardBack();
    // A play key or a round button used from the keyboard's order of controls brings the
    // keyboard back to the board, where the reader hears what it did.
    void TakeKeyboardToBoard();

    // The handler wrapped the way the message loop runs it: an escaping error is shown with
    // the application's title and swallowed.
    template <class... Args> auto Guarded(void (TForm1::*handler)(Args...)) {
        return [this, handler](Args... args) {
            RunGuarded(prompter_, [&] { (this->*handler)(args...); });
        };
    }

    Prompter &prompter_;
    QStringList arguments_;
    // The keyboard's one filter, which holds the keys down.
    KeyboardPlay *keyboard_ = nullptr;
    // Where the window opens and what its close stores of its place.
    WindowPlacing placing_;
};
