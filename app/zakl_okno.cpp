#include "zakl_okno.h"

#include "checkmarkmenustyle.h"
#include "controls/GradText.h"
#include "controls/RoundBtn.h"
#include "dialogs/about.h"
#include "dialogs/paleta.h"
#include "engine/possiblesecrets.h"
#include "focusreturn.h"
#include "heldkeys.h"
#include "keyboardplay.h"
#include "menubarletters.h"
#include "platform/application.h"
#include "platform/centreover.h"
#include "platform/colourname.h"
#include "platform/cursors.h"
#include "platform/dialogfolder.h"
#include "platform/drawgrid.h"
#include "platform/errorhandler.h"
#include "platform/fonts.h"
#include "platform/gdi.h"
#include "platform/helpviewer.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/screenplace.h"
#include "platform/statictext.h"
#include "platform/windowsystem.h"
#include "resources/icon/mainicon.h"
#include "resources/pictures/checkmarks.h"
#include "resources/pictures/cursorc1.h"
#include "resources/pictures/pieces.h"
#include "shell/startmenuoffer.h"
#include "storage/fileio.h"
#include "storage/savegame.h"
#include "storage/settings.h"
#include "util/programdir.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QShortcut>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <variant>

namespace {

constexpr int ClientWidth = 472;
constexpr int ClientHeight = 430;

// What a file dialog must find free before it opens: it holds four descriptors while it
// shows (its folder watcher, its thread's wakeup, the icon and type caches) and opens more
// for a moment as it reads the folder. With too few the toolkit ends the program or stalls;
// the player is told instead, as of any file that cannot be opened.
constexpr int FileDialogDescriptors = 6;

// The help topic of "Úč&el hry".
const QString PurposeTopic = QStringLiteral("ucel_hry");

// The key chord over the secret grid: Ctrl held with the space bar, R and H. A press of any
// but Ctrl counts as a character for it even without a text: with Ctrl held the toolkit
// delivers control characters, or none at all for the space bar.
constexpr std::initializer_list<int> ChordKeys{Qt::Key_Control, Qt::Key_Space, Qt::Key_R,
                                               Qt::Key_H};

bool IsChordCharacter(int key) {
    return key != Qt::Key_Control &&
           std::find(ChordKeys.begin(), ChordKeys.end(), key) != ChordKeys.end();
}

// The board's two figures. An empty cell is all button face; a piece is an ellipse inside
// the cell, outlined with a one-pixel pen, its corners showing the grid's button face.
void DrawEmptyCell(QPainter &canvas, const QRect &r, const QColor &face) {
    gdi::FillRect(canvas, gdi::Rect::FromQRect(r), face);
}

void DrawPieceFigure(QPainter &canvas, const QRect &r, const QColor &outline, const QColor &fill) {
    gdi::Ellipse(canvas, gdi::Rect::FromQRect(r), outline, 1, fill);
}

} // namespace

TForm1::TForm1(Prompter &prompter, const QStringList &arguments, const WindowSystem &windowSystem,
               QWidget *parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      game_(*this, flags_), prompter_(prompter), arguments_(arguments),
      windowSystem_(windowSystem) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("MORIX - Kamelindor"));
    setWindowIcon(MainIcon());
    setFont(ArialFont(13, false));
    CreateControls();
    CreateMainMenu();
    CreatePopupMenu();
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

namespace {

// The fonts of the client area's controls; Window is the window's own Arial 13.
enum class ControlFont { Window, Arial13Bold, Arial15Bold, Arial16Bold, Times40Bold };

std::optional<QFont> FontOf(ControlFont font) {
    switch (font) {
    case ControlFont::Window:
        return std::nullopt;
    case ControlFont::Arial13Bold:
        return ArialFont(13, true);
    case ControlFont::Arial15Bold:
        return ArialFont(15, true);
    case ControlFont::Arial16Bold:
        return ArialFont(16, true);
    case ControlFont::Times40Bold: {
        QFont logo(TimesFamily());
        logo.setPixelSize(40);
        logo.setBold(true);
        return logo;
    }
    }
    return std::nullopt;
}

} // namespace

// Columns, rows, cell size and line width of a grid.
struct GridShape {
    int cols = 0;
    int rows = 0;
    int cell = 0;
    int line = 0;
};

void TForm1::CreateControls() {
    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    clientArea_->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(clientArea_);

    // The client area's controls in the order of the layout, each made into the member of
    // its name: its class is the member's.
    using Member = std::variant<TDrawGrid * TForm1::*, TRoundButton * TForm1::*, TImage * TForm1::*,
                                TPanel * TForm1::*, TGradText * TForm1::*, QLabel * TForm1::*>;
    struct Control {
        const char *name;
        Member member;
        QRect place;
        ControlFont font;
        TColor colour;       // a grid's face, a round button's or the panel's colour
        const char *caption; // a round button's or a label's text
        GridShape grid;
    };
    // clang-format off
    static const std::array<Control, 9> Layout{{
        // name        member              place                 font                       colour     caption                    grid
        {"DrawGrid1", &TForm1::DrawGrid1, {96, 72, 140, 344},   ControlFont::Window,       clBtnFace, "",                        {4, 10, 32, 2}},
        {"Button1",   &TForm1::Button1,   {252, 368, 105, 41},  ControlFont::Arial13Bold,  clTeal,    "Ukaž úspěch",             {}},
        {"DrawGrid2", &TForm1::DrawGrid2, {40, 72, 38, 344},    ControlFont::Window,       clBtnFace, "",                        {2, 20, 16, 1}},
        {"Image1",    &TForm1::Image1,    {335, 208, 50, 50},   ControlFont::Window,       0,         "",                        {}},
        {"DrawGrid3", &TForm1::DrawGrid3, {96, 24, 140, 38},    ControlFont::Arial16Bold,  clBtnFace, "",                        {4, 1, 32, 2}},
        {"Panel1",    &TForm1::Panel1,    {320, 80, 81, 113},   ControlFont::Window,       clGray,    "",                        {}},
        {"GradText1", &TForm1::GradText1, {270, 264, 180, 90},  ControlFont::Times40Bold,  0,         "",                        {}},
        {"Label1",    &TForm1::Label1,    {256, 40, 193, 25},   ControlFont::Arial15Bold,  0,         "Hledat: jedinečné barvy", {}},
        {"Button2",   &TForm1::Button2,   {356, 368, 105, 41},  ControlFont::Arial13Bold,  clRed,     "Ukončení",                {}},
    }};
    // clang-format on
    for (const Control &row : Layout) {
        std::visit(
            [this, &row](auto member) {
                using Class =
                    std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto *control = new Class(clientArea_);
                control->setObjectName(QString::fromLatin1(row.name));
                control->setGeometry(row.place);
                if (const std::optional<QFont> font = FontOf(row.font)) {
                    control->setFont(*font);
                }
                SetUpControl(*control, row.colour, QString::fromUtf8(row.caption), row.grid);
                this->*member = control;
            },
            row.member);
    }
    // A click gives the secret the keyboard for the key chord; Tab never does.
    DrawGrid3->setFocusPolicy(Qt::ClickFocus);

    // The logo's colours change with every tick.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    Timer1->start();

    FileDialogOptions files;
    files.FilterName = QStringLiteral("MORIX - hra");
    files.FilterPattern = QStringLiteral("*.mx");
    files.DefaultExt = QStringLiteral("mx");
    files.FileName = QStringLiteral("hra");
    SaveDialog1 = files;
    SaveDialog1.Name = QStringLiteral("SaveDialog1");
    SaveDialog1.Title = QStringLiteral("Uložení - zadej jméno");
    SaveDialog1.OverwritePrompt = false;
    OpenDialog1 = files;
    OpenDialog1.Name = QStringLiteral("OpenDialog1");
    OpenDialog1.Title = QStringLiteral("Otevření - vyber soubor");
    OpenDialog1.FileMustExist = true;
}

// What each class of control takes from its row of the layout beyond name, place and font.
void TForm1::SetUpControl(TDrawGrid &grid, TColor colour, const QString &, const GridShape &shape) {
    grid.SetGridSize(shape.cols, shape.rows);
    grid.SetCellSize(shape.cell, shape.cell);
    grid.SetGridLineWidth(shape.line);
    grid.SetColor(colour);
    grid.SetCtl3DBorder(true);
}

void TForm1::SetUpControl(TRoundButton &button, TColor colour, const QString &caption,
                          const GridShape &) {
    button.SetButtonColor(colour);
    button.SetCaption(caption);
    button.setCursor(ScreenCursor(TCursor::crHandPoint));
}

void TForm1::SetUpControl(TImage &, TColor, const QString &, const GridShape &) {}

// The panel holds the six swatches, in the design's colours until a game shows its palette.
void TForm1::SetUpControl(TPanel &panel, TColor colour, const QString &, const GridShape &) {
    panel.SetColor(colour);
    static constexpr std::array<TColor, 6> DesignColours{clRed,  clBlack,  clGreen,
                                                         clBlue, clYellow, clWhite};
    for (std::size_t k = 0; k < StaticText.size(); ++k) {
        auto *swatch = new TStaticText(&panel);
        swatch->setObjectName(QStringLiteral("StaticText%1").arg(k + 1));
        swatch->setGeometry(QRect(PaletteSlotPlaces[k], QSize(30, 30)));
        swatch->SetColor(DesignColours[k]);
        StaticText[k] = swatch;
    }
}

void TForm1::SetUpControl(TGradText &logo, TColor, const QString &, const GridShape &) {
    logo.SetGradientStyle(TGradientStyle::gsRectangle);
    logo.SetLines({QStringLiteral("Kamelindor"), QStringLiteral("MORIX")});
}

void TForm1::SetUpControl(QLabel &label, TColor, const QString &caption, const GridShape &) {
    label.setText(caption);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void TForm1::CreateMainMenu() {
    QMenuBar *bar = menuBar();
    new MenuBarLetters(*bar);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto item = [](QMenu *menu, const char *name, const QString &caption) {
        QAction *action = menu->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    const auto separator = [](QMenu *menu, const char *name) {
        QAction *action = menu->addSeparator();
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };

    MHra = bar->addMenu(QStringLiteral("&Hra"));
    MHra->setObjectName(QStringLiteral("MHra"));
    MNew = item(MHra, "MNew", QStringLiteral("&Nová"));
    MNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    MOtevri = item(MHra, "MOtevri", QStringLiteral("&Otevři"));
    MOtevri->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    MUloz = item(MHra, "MUloz", QStringLiteral("&Ulož"));
    MUloz->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    MUlozJako = item(MHra, "MUlozJako", QStringLiteral("Ulož &jako"));
    N1 = separator(MHra, "N1");
    MKonec = item(MHra, "MKonec", QStringLiteral("&Konec"));

    MNastav = bar->addMenu(QStringLiteral("&Nastavení"));
    MNastav->setObjectName(QStringLiteral("MNastav"));
    MShodaColor = item(MNastav, "MShodaColor", QStringLiteral("&Jedinečné hledané barvy"));
    MShodaColor->setCheckable(true);
    // Made after the menu bar, so it outlives the menu that uses it.
    auto *checkMarkStyle = new CheckMarkMenuStyle;
    checkMarkStyle->setParent(this);
    MNastav->setStyle(checkMarkStyle);
    MPaleta = item(MNastav, "MPaleta", QStringLiteral("Paleta &barev"));

    MHelp = bar->addMenu(QStringLiteral("&Nápověda"));
    MHelp->setObjectName(QStringLiteral("MHelp"));
    MHelpObsah = item(MHelp, "MHelpObsah", QStringLiteral("&Obsah"));
    MHelpPopis = item(MHelp, "MHelpPopis", QStringLiteral("Úč&el hry"));
    MMezera1 = separator(MHelp, "MMezera1");
    MAbout = item(MHelp, "MAbout", QStringLiteral("&About.."));
}

void TForm1::CreatePopupMenu() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Moznaceni = PopupMenu1->addAction(QStringLiteral("<<"));
    Moznaceni->setObjectName(QStringLiteral("Moznaceni"));
    MOpis = PopupMenu1->addAction(QStringLiteral("&opiš řádku"));
    MOpis->setObjectName(QStringLiteral("MOpis"));
    MNuluj = PopupMenu1->addAction(QStringLiteral("&nuluj řádku"));
    MNuluj->setObjectName(QStringLiteral("MNuluj"));
    MNuluj->setVisible(false);
    Mprohod = PopupMenu1->addMenu(QStringLiteral("prohoď za .."));
    Mprohod->setObjectName(QStringLiteral("Mprohod"));
    Mprohod->menuAction()->setObjectName(QStringLiteral("MprohodItem"));
    for (std::size_t k = 0; k < MPorhodItems.size(); ++k) {
        MPorhodItems[k] = Mprohod->addAction(QString::number(k + 1));
        MPorhodItems[k]->setObjectName(QStringLiteral("MPorhod%1").arg(k + 1));
    }
}

void TForm1::ConnectHandlers() {
    // Every handler that can fail runs under Guarded: an error ends the handler and is shown
    // before it could unwind through the toolkit's frames, which are not built for it.
    connect(DrawGrid1, &TDrawGrid::OnDrawCell, this,
            [this](QPainter *canvas, int col, int row, const QRect &r) {
                DrawGrid1DrawCell(*canvas, col, row, r);
            });
    connect(DrawGrid2, &TDrawGrid::OnDrawCell, this,
            [this](QPainter *canvas, int col, int row, const QRect &r) {
                DrawGrid2DrawCell(*canvas, col, row, r);
            });
    connect(DrawGrid3, &TDrawGrid::OnDrawCell, this,
            [this](QPainter *canvas, int col, int row, const QRect &r) {
                DrawGrid3DrawCell(*canvas, col, row, r);
            });
    connect(DrawGrid1, &TDrawGrid::OnMouseMove, this, Guarded(&TForm1::DrawGrid1MouseMove));
    connect(DrawGrid1, &TDrawGrid::OnMouseDown, this, Guarded(&TForm1::DrawGrid1MouseDown));
    for (TStaticText *swatch : StaticText) {
        connect(swatch, &TStaticText::OnClick, this, [this, swatch] { PriradBarvu(*swatch); });
    }
    connect(Button1, &TRoundButton::OnClick, this, Guarded(&TForm1::Button1Click));
    connect(Button2, &TRoundButton::OnClick, this, Guarded(&TForm1::Button2Click));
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
    // Installed before the held keys, so that those still see every key first.
    new KeyboardPlay(
        *this, *DrawGrid1, [this](PlayKey key) { KeyboardPlayKey(key); }, [this] { HideMark(); });
    heldKeys_ = new HeldKeys(*this);
    DrawGrid3->installEventFilter(this);
    new FocusReturn(*this, *DrawGrid1, [this] { KeyboardBack(); });
}

void TForm1::FormCreate() {
    OfferStartMenu();
    // One read of the settings file serves the placement now and the game settings below.
    StartWith(ReadStartupSettings());
}

void TForm1::StartWith(const StartupSettings &settings) {
    PlaceWindow(settings.Placement);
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

// A stored corner that would leave part of the window off every screen (stored at another
// scale, or for a screen that is gone) gives way to the nearest place where the window is
// whole on the screen; the settings keep it until the window closes.
void TForm1::PlaceWindow(const std::optional<WindowPlacement> &placement) {
    adjustSize();
    placing_ = Placing{};
    if (placement) {
        placing_->corner = QPoint(placement->Left, placement->Top);
    }
    ApplyPlacement();
    if (placement && placement->Maximised) {
        if (windowSystem_.maximiseAsked) {
            setWindowState(windowState() | Qt::WindowMaximized);
        } else {
            // A Wayland compositor would size the maximised window to the screen, and end
            // the program when this window keeps its one size. The window opens normal, and
            // the close writes the stored state back.
            keepsStoredMaximised_ = true;
        }
    }
}

// The frame counts as nothing until the window manager has put one around the window.
void TForm1::ApplyPlacement() {
    // Whatever the settings file held: a corner out of every screen's range is centred.
    move(PlacedOnScreens(placing_->corner, size().grownBy(placing_->frame), ScreenAreas()));
}

bool TForm1::event(QEvent *event) {
    const bool handled = QMainWindow::event(event);
    if (placing_ && isVisible() && windowHandle() != nullptr &&
        (event->type() == QEvent::Move || event->type() == QEvent::Show ||
         event->type() == QEvent::WindowActivate)) {
        const QMargins frame = windowHandle()->frameMargins();
        if (!frame.isNull() && frame != placing_->frame) {
            placing_->frame = frame;
            // A maximised window keeps the stored corner for when it is restored.
            if (!isMaximized()) {
                ApplyPlacement();
            }
            // Once framed the window is the player's to move.
            placing_.reset();
        }
    }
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
    closing.Window.Minimised = isMinimized();
    closing.Window.Maximised = isMaximized() || keepsStoredMaximised_;
    // The outer frame's corner; a minimised window keeps the place it is restored to. Where
    // the window system never says where the window is, the stored place stays.
    closing.Window.Left = pos().x();
    closing.Window.Top = pos().y();
    closing.Window.PlaceKnown = windowSystem_.placesKnown;
    SaveClosingSettings(closing);
}

void TForm1::PriradBarvu(const TStaticText &sender) {
    const auto clicked = std::find(StaticText.begin(), StaticText.end(), &sender);
    chosenSwatch_ = static_cast<std::size_t>(clicked - StaticText.begin());
    game_.SelectColour(sender.Color());
}

// ---- Board display ----

void TForm1::DrawGrid1DrawCell(QPainter &canvas, int col, int row, const QRect &rect) const {
    const QColor face = gdi::ResolveColour(clBtnFace, *DrawGrid1);
    const TColor v = game_.State().Board[row + 1][col + 1];
    if (v == EmptyCell) {
        DrawEmptyCell(canvas, rect, face);
    } else {
        DrawPieceFigure(canvas, rect, gdi::ResolveColour(clBlack, *DrawGrid1),
                        gdi::ResolveColour(v, *DrawGrid1));
    }
    if (MarkDrawnAt(row + 1, col + 1)) {
        gdi::DrawFocusRect(canvas, gdi::Rect::FromQRect(rect));
    }
}

void TForm1::DrawGrid2DrawCell(QPainter &canvas, int col, int row, const QRect &rect) const {
    const QColor face = gdi::ResolveColour(clBtnFace, *DrawGrid2);
    const TColor v = game_.State().Pegs[2 * row + col + 1];
    if (v == EmptyCell) {
        DrawEmptyCell(canvas, rect, face);
        return;
    }
    const QColor peg = gdi::ResolveColour(v, *DrawGrid2);
    DrawPieceFigure(canvas, rect, peg, peg);
}

void TForm1::DrawGrid3DrawCell(QPainter &canvas, int col, int, const QRect &rect) const {
    DrawEmptyCell(canvas, rect, gdi::ResolveColour(clBtnFace, *DrawGrid3));
    if (game_.State().SecretShown) {
        DrawPieceFigure(canvas, rect, gdi::ResolveColour(clBlack, *DrawGrid3),
                        gdi::ResolveColour(game_.State().Secret[col + 1], *DrawGrid3));
        return;
    }
    const QColor red = gdi::ResolveColour(clRed, *DrawGrid3);
    const int right = rect.left() + rect.width();
    const int bottom = rect.top() + rect.height();
    gdi::LineWithoutEnd(canvas, {rect.left(), bottom}, {right, rect.top()}, red);
    gdi::LineWithoutEnd(canvas, {rect.left(), rect.top()}, {right, bottom}, red);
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
            game_.PlaceColour(BoardColAt(x, y));
            RepaintBoard();
        }
        return;
    }
    if (button == Qt::RightButton) {
        OpenRowMenu(BoardRowAt(x, y), BoardColAt(x, y));
    }
}

// The row menu on a cell of the board (row and col from 1; outside 0 or beyond): what it
// offers follows the cell, and it opens only on a row that has been reached while the game
// runs.
void TForm1::OpenRowMenu(int row, int col) {
    const bool onCurrentRow = game_.TakesMovesOn(row);
    MNuluj->setVisible(onCurrentRow);
    MOpis->setVisible(!onCurrentRow);
    Mprohod->menuAction()->setVisible(onCurrentRow);
    if (onCurrentRow) {
        EnableSwapItems(col);
    }
    if (row < 1 || row > game_.State().CurrentRow || col < 1 || col > BoardColumns ||
        !game_.Running()) {
        return;
    }
    MenuRow = row;
    MenuCol = col;
    Moznaceni->setText(QStringLiteral("< řad.:%1, sl.:%2").arg(row).arg(col));
    const QRect cell = DrawGrid1->CellRect(col - 1, row - 1);
    const QPoint centre(cell.left() + cell.width() / 2, cell.top() + cell.height() / 2);
    PopupMenu1->popup(DrawGrid1->mapToGlobal(DrawGrid1->ClientOrigin() + centre));
}

void TForm1::EnableSwapItems(int col) {
    for (std::size_t k = 0; k < MPorhodItems.size(); ++k) {
        MPorhodItems[k]->setEnabled(static_cast<int>(k) + 1 != col);
    }
}

void TForm1::MOpisClick() {
    game_.CopyRow(MenuRow);
    RepaintBoard();
    // The keyboard's mark goes to the row that took the copy.
    PlaceMark(markColumn_);
}

void TForm1::MNulujClick() {
    game_.ClearCurrentRow();
    RepaintBoard();
}

void TForm1::SwapWithMenuCell(int column) {
    game_.SwapCells(MenuCol, column);
    RepaintBoard();
}

// ---- Game commands ----

void TForm1::Button1Click() {
    TakeKeyboardToBoard();
    const ScoreOutcome outcome = game_.ScoreCurrentRow();
    if (outcome == ScoreOutcome::Scored || outcome == ScoreOutcome::Won) {
        CurrentRowBegins();
    } else {
        UpdateReaderFocus();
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
    UpdateReaderFocus();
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
    OpenDialog1.InitialDir = DialogStartFolder();
    fileio::RequireFreeDescriptors(FileDialogDescriptors);
    const std::optional<QString> path = prompter_.ExecuteOpenDialog(OpenDialog1);
    if (!path) {
        return;
    }
    LoadChosenFile(path->toStdString());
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

// SaveGame: the game counts as untouched only once the file is written.
void TForm1::SaveGame(const std::string &path) {
    SaveGameFile(game_, path);
    TellReaderOfSave(path);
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
    SaveDialog1.InitialDir = DialogStartFolder();
    fileio::RequireFreeDescriptors(FileDialogDescriptors);
    const std::optional<QString> path = prompter_.ExecuteSaveDialog(SaveDialog1);
    if (!path) {
        return;
    }
    flags_.GameFileName = path->toStdString();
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

// ---- Settings, help and decoration ----

// The item's check shows the unique-colours setting, the inverse of AllowRepeats, as the
// tick OK or the cross NO.
void TForm1::UpdateSettingsMenu() {
    MShodaColor->setIcon(CheckMarkIcon());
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
void TForm1::DrawGrid3KeyPress(const QString &) {
    if (!heldKeys_->AllDown(ChordKeys)) {
        return;
    }
    game_.ToggleSecretShown();
}

bool TForm1::eventFilter(QObject *watched, QEvent *event) {
    // The board reached with Tab shows where the keys play, as the first play key does.
    if (watched == DrawGrid1 && event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<const QFocusEvent *>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
            markShown_ = true;
            RepaintBoard();
        }
    }
    if (watched == DrawGrid3 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->text().isEmpty() || IsChordCharacter(key->key())) {
            DrawGrid3KeyPress(key->text());
        }
    }
    // The character goes on to the grid as it came.
    return QMainWindow::eventFilter(watched, event);
}

// ---- Tooltips ----

void TForm1::ConnectHints() {
    DrawGrid1->SetCellHint([this](int col, int row) { return DrawGrid1Hint(col, row); });
    DrawGrid2->SetCellHint([this](int col, int row) { return DrawGrid2Hint(col, row); });
    DrawGrid3->SetCellHint([this](int col, int row) { return DrawGrid3Hint(col, row); });
}

QString TForm1::DrawGrid1Hint(int col, int row) const {
    const TColor v = game_.State().Board[row + 1][col + 1];
    return v == EmptyCell ? QString() : ColourNameText(v);
}

// The four peg cells of a board row share its tip; rows not yet scored have none. The count
// is what this row left, so that each row shows what it told.
QString TForm1::DrawGrid2Hint(int, int row) const {
    const int boardRow = row / 2 + 1;
    const std::vector<ScoredGuess> guesses = ScoredGuesses(game_.State());
    if (boardRow > static_cast<int>(guesses.size())) {
        return {};
    }
    const PegCount pegs = guesses[static_cast<std::size_t>(boardRow - 1)].pegs;
    QString text = QStringLiteral("černé %1, bílé %2").arg(pegs.black).arg(pegs.white);
    if (game_.Running()) {
        text += QStringLiteral(" – možných tajenek zbývá %1")
                    .arg(RemainingSecretsAfterRow(game_, boardRow));
    }
    return text;
}

// A covered secret gives nothing away.
QString TForm1::DrawGrid3Hint(int col, int) const {
    return game_.State().SecretShown ? ColourNameText(game_.State().Secret[col + 1]) : QString();
}

// ---- The game's display ----

void TForm1::RepaintBoard() {
    DrawGrid1->update();
    TellReaderOfRowChanges();
}

void TForm1::RepaintPegs() {
    DrawGrid2->update();
}

void TForm1::RepaintSecret() {
    DrawGrid3->update();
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
    // The swatch clicked last is the chosen one; a colour it no longer holds is chosen at
    // its first swatch.
    std::size_t chosen = StaticText.size();
    if (chosenSwatch_ < StaticText.size() && StaticText[chosenSwatch_]->Color() == colour) {
        chosen = chosenSwatch_;
    } else {
        for (std::size_t k = 0; k < StaticText.size() && chosen == StaticText.size(); ++k) {
            if (StaticText[k]->Color() == colour) {
                chosen = k;
            }
        }
    }
    for (std::size_t k = 0; k < StaticText.size(); ++k) {
        StaticText[k]->SetChecked(k == chosen);
    }
}
