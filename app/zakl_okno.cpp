#include "zakl_okno.h"

#include "controls/GradText.h"
#include "controls/RoundBtn.h"
#include "dialogs/about.h"
#include "dialogs/paleta.h"
#include "focusreturn.h"
#include "keyboardplay.h"
#include "menuitemreader.h"
#include "platform/application.h"
#include "platform/centreover.h"
#include "platform/cursors.h"
#include "platform/drawgrid.h"
#include "platform/errorhandler.h"
#include "platform/fonts.h"
#include "platform/helpviewer.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/statictext.h"
#include "resources/icon/mainicon.h"
#include "resources/pictures/checkmarks.h"
#include "resources/pictures/cursorc1.h"
#include "resources/pictures/pieces.h"
#include "screenreader.h"
#include "shell/startmenuoffer.h"
#include "storage/settings.h"
#include "util/programdir.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {

// The help topic of "Úč&el hry".
const QString PurposeTopic = QStringLiteral("ucel_hry");

} // namespace

TForm1::TForm1(Prompter &prompter, const QStringList &arguments, const WindowSystem &windowSystem,
               QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      game_(*this, flags_), prompter_(prompter), arguments_(arguments), placing_(windowSystem) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("MORIX - Kamelindor"));
    setWindowIcon(MainIcon());
    setFont(ArialFont(13, false));
    CreateControls(*this);
    reader_.emplace(*DrawGrid1, game_, view_);
    ConnectHandlers();
    ConnectHints();
    CreateTakeBackKey();
    CreateDesktopKeys();
    ConnectScreenReader();
    // The client area is fixed; the window takes its size from it and the menu bar.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Nothing may keep the program from starting: whatever goes wrong while the window is
    // created is shown in the error box, and the window comes up with the defaults. Only
    // when even that fails does the error leave the constructor, for main to end cleanly.
    if (!RunGuarded(prompter_, [this] { FormCreate(); })) {
        StartWith(StartupSettings{});
    }
}

TForm1::~TForm1() = default;

void TForm1::ConnectHandlers() {
    // Every handler that can fail runs under Guarded: an error ends the handler and is shown
    // before it could unwind through the toolkit's frames, which are not built for it.
    connect(DrawGrid1, &TDrawGrid::OnDrawCell, this,
            [this](QPainter *canvas, int col, int row, const QRect &r) {
                view_.DrawGrid1DrawCell(*canvas, *DrawGrid1, col, row, r);
            });
    connect(DrawGrid2, &TDrawGrid::OnDrawCell, this,
            [this](QPainter *canvas, int col, int row, const QRect &r) {
                view_.DrawGrid2DrawCell(*canvas, *DrawGrid2, col, row, r);
            });
    connect(DrawGrid3, &TDrawGrid::OnDrawCell, this,
            [this](QPainter *canvas, int col, int row, const QRect &r) {
                view_.DrawGrid3DrawCell(*canvas, *DrawGrid3, col, row, r);
            });
    connect(DrawGrid1, &TDrawGrid::OnMouseMove, this, Guarded(&TForm1::DrawGrid1MouseMove));
    connect(DrawGrid1, &TDrawGrid::OnMouseDown, this, Guarded(&TForm1::DrawGrid1MouseDown));
    for (TStaticText *swatch : StaticText) {
        connect(swatch, &TStaticText::OnClick, this, [this, swatch] { PriradBarvu(*swatch); });
    }
    connect(Button1, &TRoundButton::OnClick, this, Told(&TForm1::Button1Click));
    connect(Button2, &TRoundButton::OnClick, this, Told(&TForm1::Button2Click));
    connect(MNew, &QAction::triggered, this, Told(&TForm1::MNewClick));
    connect(MOtevri, &QAction::triggered, this, Told(&TForm1::MOtevriClick));
    connect(MUloz, &QAction::triggered, this, Told(&TForm1::MUlozClick));
    connect(MUlozJako, &QAction::triggered, this, Told(&TForm1::MUlozJakoClick));
    connect(MKonec, &QAction::triggered, this, Guarded(&TForm1::MKonecClick));
    connect(MOpis, &QAction::triggered, this, Told(&TForm1::MOpisClick));
    connect(MNuluj, &QAction::triggered, this, Told(&TForm1::MNulujClick));
    connect(MPorhodItems[0], &QAction::triggered, this, Told(&TForm1::MPorhod1Click));
    connect(MPorhodItems[1], &QAction::triggered, this, Told(&TForm1::MPorhod2Click));
    connect(MPorhodItems[2], &QAction::triggered, this, Told(&TForm1::MPorhod3Click));
    connect(MPorhodItems[3], &QAction::triggered, this, Told(&TForm1::MPorhod4Click));
    connect(MNastav, &QMenu::aboutToShow, this, Guarded(&TForm1::MNastavClick));
    connect(MShodaColor, &QAction::triggered, this, Guarded(&TForm1::MShodaColorClick));
    connect(MPaleta, &QAction::triggered, this, Guarded(&TForm1::MPaletaClick));
    connect(MHelpObsah, &QAction::triggered, this, Guarded(&TForm1::MHelpObsahClick));
    connect(MHelpPopis, &QAction::triggered, this, Guarded(&TForm1::MHelpPopisClick));
    connect(MAbout, &QAction::triggered, this, Guarded(&TForm1::MAboutClick));
    connect(Timer1, &QTimer::timeout, this, Guarded(&TForm1::Timer1Timer));
    PlayWidgets keys{this, DrawGrid1, DrawGrid3, {}};
    std::copy(StaticText.begin(), StaticText.end(), keys.Swatches.begin());
    keyboard_ = new KeyboardPlay(keys, [this](const PlayKey &key) { KeyboardPlayKey(key); });
    new FocusReturn(*this, *DrawGrid1, [this] { KeyboardBack(); });
}

void TForm1::FormCreate() {
    OfferStartMenu();
    // One read of the settings file serves the placement now and the game settings below.
    StartWith(ReadStartupSettings());
}

void TForm1::StartWith(const StartupSettings &settings) {
    placing_.Place(*this, settings.Placement);
    SetScreenCursor(TCursor::crCross, CursorC1());
    ShowCrossCursors();
    game_.SetAllowRepeats(settings.AllowRepeats);
    game_.SetSettingsPalette(settings.SettingsPalette);
    game_.NewGame();
    ShowPiece(game_.State().SelectedColour);
    CurrentRowBegins();
}

// Only a start with exactly "-setup" asks; whatever happens, the creation goes on.
void TForm1::OfferStartMenu() {
    // The executable's name as the system gives it: a name that is not UTF-8 must reach the
    // offer as it is, not mended by a text conversion.
    RunStartMenuOffer(arguments_, prompter_, ProgramPath(), ProgramDir());
}

// Places the window again once the window manager's frame around it is known.
bool TForm1::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    placing_.Seen(*this, *event);
    return handled;
}

// Controls whose cursor is the cross show whatever the screen's table holds for it.
void TForm1::ShowCrossCursors() {
    DrawGrid1->setCursor(ScreenCursor(TCursor::crCross));
    for (TStaticText *swatch : StaticText) {
        swatch->setCursor(ScreenCursor(TCursor::crCross));
    }
}

void TForm1::closeEvent(QCloseEvent *event) {
    // A refused write is shown like any other error, and the window closes all the same:
    // a settings file must never keep the player from quitting.
    RunGuarded(prompter_, [this] { SaveSettings(); });
    event->accept();
}

void TForm1::SaveSettings() {
    ClosingSettings closing;
    closing.SettingsPalette = game_.Settings().SettingsPalette;
    closing.AllowRepeats = game_.Settings().AllowRepeats;
    closing.Window = placing_.Closing(*this);
    SaveClosingSettings(closing);
}

void TForm1::PriradBarvu(const TStaticText &sender) {
    const auto clicked = std::find(StaticText.begin(), StaticText.end(), &sender);
    marks_.ChosenSwatch = static_cast<std::size_t>(clicked - StaticText.begin());
    game_.SelectColour(sender.Color());
}

// ---- Board input and the row menu ----

int TForm1::BoardRowAt(int x, int y) const {
    return DrawGrid1->MouseCoord(x, y).y() + 1;
}

int TForm1::BoardColAt(int x, int y) const {
    return DrawGrid1->MouseCoord(x, y).x() + 1;
}

bool TForm1::IsOnCurrentRow(int x, int y) const {
    return BoardRowAt(x, y) == game_.State().CurrentRow;
}

void TForm1::DrawGrid1MouseMove(Qt::KeyboardModifiers, int x, int y) {
    const bool paintable = IsOnCurrentRow(x, y) && game_.Running();
    DrawGrid1->setCursor(ScreenCursor(paintable ? TCursor::crCross : TCursor::crDefault));
}

void TForm1::DrawGrid1MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
    if (button == Qt::LeftButton) {
        if (IsOnCurrentRow(x, y) && game_.Running()) {
            Play(PlaceMove{BoardColAt(x, y)});
        }
        return;
    }
    if (button == Qt::RightButton) {
        OpenRowMenu(BoardRowAt(x, y), BoardColAt(x, y));
    }
}

// The row menu on a cell of the board (row and col from 1; outside 0 or beyond): what it
// offers follows the cell (BoardView::RowMenuAt).
void TForm1::OpenRowMenu(int row, int col) {
    const RowMenuOffer offer = view_.RowMenuAt(row, col);
    MNuluj->setVisible(offer.OnCurrentRow);
    MOpis->setVisible(!offer.OnCurrentRow);
    Mprohod->menuAction()->setVisible(offer.OnCurrentRow);
    if (offer.OnCurrentRow) {
        EnableSwapItems(col);
    }
    if (!offer.Opens) {
        return;
    }
    marks_.MenuRow = row;
    marks_.MenuCol = col;
    Moznaceni->setText(view_.RowMenuTitle());
    SetMenuItemReaderName(*Moznaceni, view_.RowMenuReaderTitle());
    const QRect cell = DrawGrid1->CellRect(col - 1, row - 1);
    const QPoint centre(cell.left() + cell.width() / 2, cell.top() + cell.height() / 2);
    PrepareMenuForReader(*this, *PopupMenu1);
    PopupMenu1->popup(DrawGrid1->mapToGlobal(DrawGrid1->ClientOrigin() + centre));
}

void TForm1::EnableSwapItems(int col) {
    for (std::size_t k = 0; k < MPorhodItems.size(); ++k) {
        MPorhodItems[k]->setEnabled(static_cast<int>(k) + 1 != col);
    }
}

// The keyboard's mark goes to the row that took the copy (ApplyMove).
void TForm1::MOpisClick() {
    Play(CopyMove{marks_.MenuRow});
}

void TForm1::MNulujClick() {
    Play(ClearMove{});
}

void TForm1::SwapWithMenuCell(int column) {
    Play(SwapMove{marks_.MenuCol, column});
}

// Every move on the board comes through here, whether a click, a key or the row menu gave it:
// the game's one operation for it and the mark's move, then the board's repaint, and what the
// reader hears of it.
void TForm1::Play(const BoardMove &move) {
    const MoveOutcome outcome = ApplyMove(game_, marks_, move);
    RepaintBoard();
    if (outcome.PlacedColumn != 0) {
        reader_->TellPlaced(outcome.PlacedColumn);
    }
    if (outcome.MarkPlaced) {
        ShowMarkPlaced();
    }
}

// ---- Settings, help and decoration ----

// The item's check shows the unique-colours setting, the inverse of AllowRepeats, as the
// tick OK or the cross NO. The icon is made once: the toolkit caches each picture it draws
// under the picture's own key, and a new icon at every opening of the menu would leave a new
// set of entries there each time.
void TForm1::UpdateSettingsMenu() {
    if (MShodaColor->icon().isNull()) {
        MShodaColor->setIcon(CheckMarkIcon());
    }
    MShodaColor->setChecked(!game_.Settings().AllowRepeats);
}

// The game in progress keeps its mode; the next new game takes the new one.
void TForm1::MShodaColorClick() {
    game_.SetAllowRepeats(!game_.Settings().AllowRepeats);
}

// The dialog edits a copy of SettingsPalette, which it leaves as it found it unless OK
// closed it; the game's palette changes at the next new game.
void TForm1::MPaletaClick() {
    Palette palette = game_.Settings().SettingsPalette;
    TForm2 dialog(palette, game_.State().GamePalette, prompter_, this);
    CentreOver(dialog, *this);
    dialog.exec();
    game_.SetSettingsPalette(palette);
}

// The box deletes itself once its modal showing is over.
void TForm1::MAboutClick() {
    auto *box = new TFAbout(this);
    box->exec();
}

// A help file that cannot be shown is the viewer's to report; the game goes on.
void TForm1::MHelpObsahClick() {
    HelpWindow().ShowContents(ApplicationHelpFile());
}

void TForm1::MHelpPopisClick() {
    HelpWindow().ShowTopic(ApplicationHelpFile(), PurposeTopic);
}

// The one help window: it opens centred over this window, and a second request brings it
// forward where the player left it.
HelpViewer &TForm1::HelpWindow() {
    HelpViewer &viewer = HelpViewer::For(*this);
    if (!viewer.isVisible()) {
        CentreOverOnceFramed(viewer, *this);
    }
    return viewer;
}

// The logo's draws share the secret's generator, reseeded from the clock as a new game is.
void TForm1::Timer1Timer() {
    game_.Random().Reseed();
    const int begin = game_.Random().Candidate();
    GradText1->SetBeginColor(IndexToColour(static_cast<std::uint16_t>(begin)));
    int end = game_.Random().Candidate();
    while (end == begin) {
        end = game_.Random().Candidate();
    }
    GradText1->SetEndColor(IndexToColour(static_cast<std::uint16_t>(end)));
}

// Ctrl, the space bar, R and H held together over the focused secret grid uncover the
// secret or cover it again; the game itself goes on untouched.
void TForm1::DrawGrid3KeyPress() {
    game_.ToggleSecretShown();
}

// ---- Tooltips and the screen reader ----

void TForm1::ConnectScreenReader() {
    DrawGrid1->SetAccessibleCells({QAccessible::Table, QAccessible::Cell, BoardColumns, BoardRows,
                                   [this](int col, int row, QAccessible::Text kind) {
                                       return view_.DrawGrid1Text(col, row, kind,
                                                                  ReaderCellAt(col, row, kind));
                                   }});
    // One text a board row, beside the row it tells of.
    DrawGrid2->SetAccessibleCells({QAccessible::List, QAccessible::StaticText, 1, BoardRows,
                                   [this](int col, int row, QAccessible::Text kind) {
                                       return view_.DrawGrid2Text(col, row, kind);
                                   }});
    DrawGrid3->SetAccessibleCells({QAccessible::Table, QAccessible::Cell, BoardColumns, 1,
                                   [this](int col, int row, QAccessible::Text kind) {
                                       return view_.DrawGrid3Text(col, row, kind);
                                   }});
    Panel1->setAccessibleName(QStringLiteral("barvy"));
    for (TStaticText *swatch : StaticText) {
        swatch->SetAccessibleRole(QAccessible::RadioButton);
    }

    // Tab and Shift+Tab go round the board, the swatches and the two buttons; the mouse
    // still gives the focus only to the grids, as before.
    DrawGrid1->setFocusPolicy(Qt::StrongFocus);
    QWidget *previous = DrawGrid1;
    for (QWidget *next :
         {static_cast<QWidget *>(StaticText[0]), static_cast<QWidget *>(StaticText[1]),
          static_cast<QWidget *>(StaticText[2]), static_cast<QWidget *>(StaticText[3]),
          static_cast<QWidget *>(StaticText[4]), static_cast<QWidget *>(StaticText[5]),
          static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2)}) {
        next->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

// What the board's reader focus told of a cell, or of the board itself for -1, for its
// description.
ReaderCell TForm1::ReaderCellAt(int col, int row, QAccessible::Text kind) const {
    if (kind != QAccessible::Description) {
        return {};
    }
    const TDrawGrid::FocusTold told = DrawGrid1->AccessibleFocusTold(col, row);
    return {told.Told, told.EnteredRow, told.Note, told.Aside};
}

void TForm1::ConnectHints() {
    DrawGrid1->SetCellHint([this](int col, int row) { return view_.DrawGrid1Hint(col, row); });
    DrawGrid2->SetCellHint([this](int col, int row) { return view_.DrawGrid2Hint(col, row); });
    DrawGrid3->SetCellHint([this](int col, int row) { return view_.DrawGrid3Hint(col, row); });
}

// ---- The game's display ----

// A reader that knows the texts of a grid is told each change, once the command is over.
void TForm1::RepaintBoard() {
    DrawGrid1->update();
    DrawGrid1->AccessibleTextsChanged();
}

void TForm1::RepaintPegs() {
    DrawGrid2->update();
    DrawGrid2->AccessibleTextsChanged();
}

// The board's description names the secret once the game is over.
void TForm1::RepaintSecret() {
    DrawGrid3->update();
    DrawGrid3->AccessibleTextsChanged();
    DrawGrid1->AccessibleTextsChanged();
}

void TForm1::SetModeCaption(const std::string &caption) {
    Label1->setText(QString::fromStdString(caption));
}

void TForm1::EnableScoring(bool enabled) {
    Button1->setEnabled(enabled);
}

void TForm1::ShowSwatchColours(const Palette &palette) {
    for (std::size_t k = 0; k < StaticText.size(); ++k) {
        StaticText[k]->SetColor(SlotColour(palette[k]));
    }
}

void TForm1::ShowPiece(TColor colour) {
    ShowPiecePicture(*Image1, colour);
    std::array<TColor, 6> shown{};
    for (std::size_t k = 0; k < StaticText.size(); ++k) {
        shown[k] = StaticText[k]->Color();
    }
    const std::size_t chosen = view_.ChosenSwatchFor(shown, colour);
    for (std::size_t k = 0; k < StaticText.size(); ++k) {
        StaticText[k]->SetChecked(k == chosen);
    }
}
