#include "form1controls.h"

#include "checkmarkmenustyle.h"
#include "controls/GradText.h"
#include "controls/RoundBtn.h"
#include "menubarletters.h"
#include "menuitemreader.h"
#include "platform/cursors.h"
#include "platform/drawgrid.h"
#include "platform/fonts.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/statictext.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <type_traits>
#include <variant>

namespace {

constexpr int ClientWidth = 472;
constexpr int ClientHeight = 430;

} // namespace

void Form1Controls::CreateControls(QMainWindow &window) {
    CreateClientArea(window);
    CreateMainMenu(window);
    CreatePopupMenu(window);
}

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

void Form1Controls::CreateClientArea(QMainWindow &window) {
    clientArea_ = new QWidget(&window);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    clientArea_->setFixedSize(ClientWidth, ClientHeight);
    window.setCentralWidget(clientArea_);

    // The client area's controls in the order of the layout, each made into the member of
    // its name: its class is the member's.
    using C = Form1Controls;
    using Member = std::variant<TDrawGrid * C::*, TRoundButton * C::*, TImage * C::*, TPanel * C::*,
                                TGradText * C::*, QLabel * C::*>;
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
        // name        member       place                 font                       colour     caption                    grid
        {"DrawGrid1", &C::DrawGrid1, {96, 72, 140, 344},   ControlFont::Window,       clBtnFace, "",                        {4, 10, 32, 2}},
        {"Button1",   &C::Button1,   {252, 368, 105, 41},  ControlFont::Arial13Bold,  clTeal,    "Ukaž úspěch",             {}},
        {"DrawGrid2", &C::DrawGrid2, {40, 72, 38, 344},    ControlFont::Window,       clBtnFace, "",                        {2, 20, 16, 1}},
        {"Image1",    &C::Image1,    {335, 208, 50, 50},   ControlFont::Window,       0,         "",                        {}},
        {"DrawGrid3", &C::DrawGrid3, {96, 24, 140, 38},    ControlFont::Arial16Bold,  clBtnFace, "",                        {4, 1, 32, 2}},
        {"Panel1",    &C::Panel1,    {320, 80, 81, 113},   ControlFont::Window,       clGray,    "",                        {}},
        {"GradText1", &C::GradText1, {270, 264, 180, 90},  ControlFont::Times40Bold,  0,         "",                        {}},
        {"Label1",    &C::Label1,    {256, 40, 193, 25},   ControlFont::Arial15Bold,  0,         "Hledat: jedinečné barvy", {}},
        {"Button2",   &C::Button2,   {356, 368, 105, 41},  ControlFont::Arial13Bold,  clRed,     "Ukončení",                {}},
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
    Timer1 = new QTimer(&window);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(5000);
    Timer1->start();

    FileDialogOptions files;
    files.FilterName = QStringLiteral("MORIX - hra");
    files.FilterPattern = QStringLiteral("*.mx");
    // As the type the program installs for its saved games names them, which a system without
    // it (a game run from its build folder) would guess from the first byte.
    files.FileType = QStringLiteral("Uložená hra MORIX");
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
void Form1Controls::SetUpControl(TDrawGrid &grid, TColor colour, const QString &,
                                 const GridShape &shape) {
    grid.SetGridSize(shape.cols, shape.rows);
    grid.SetCellSize(shape.cell, shape.cell);
    grid.SetGridLineWidth(shape.line);
    grid.SetColor(colour);
    grid.SetCtl3DBorder(true);
}

void Form1Controls::SetUpControl(TRoundButton &button, TColor colour, const QString &caption,
                                 const GridShape &) {
    button.SetButtonColor(colour);
    button.SetCaption(caption);
    button.setCursor(ScreenCursor(TCursor::crHandPoint));
}

void Form1Controls::SetUpControl(TImage &, TColor, const QString &, const GridShape &) {}

// The panel holds the six swatches, in the design's colours until a game shows its palette.
void Form1Controls::SetUpControl(TPanel &panel, TColor colour, const QString &, const GridShape &) {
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

void Form1Controls::SetUpControl(TGradText &logo, TColor, const QString &, const GridShape &) {
    logo.SetGradientStyle(TGradientStyle::gsRectangle);
    logo.SetLines({QStringLiteral("Kamelindor"), QStringLiteral("MORIX")});
}

void Form1Controls::SetUpControl(QLabel &label, TColor, const QString &caption, const GridShape &) {
    label.setText(caption);
    label.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void Form1Controls::CreateMainMenu(QMainWindow &window) {
    QMenuBar *bar = window.menuBar();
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

    // Each menu's items read as what they are (ReadMenuItems), from before the first of them.
    MHra = bar->addMenu(QStringLiteral("&Hra"));
    ReadMenuItems(*MHra);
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
    ReadMenuItems(*MNastav);
    MNastav->setObjectName(QStringLiteral("MNastav"));
    MShodaColor = item(MNastav, "MShodaColor", QStringLiteral("&Jedinečné hledané barvy"));
    MShodaColor->setCheckable(true);
    // Made after the menu bar, so it outlives the menu that uses it.
    auto *checkMarkStyle = new CheckMarkMenuStyle;
    checkMarkStyle->setParent(&window);
    MNastav->setStyle(checkMarkStyle);
    MPaleta = item(MNastav, "MPaleta", QStringLiteral("Paleta &barev"));

    MHelp = bar->addMenu(QStringLiteral("&Nápověda"));
    ReadMenuItems(*MHelp);
    MHelp->setObjectName(QStringLiteral("MHelp"));
    MHelpObsah = item(MHelp, "MHelpObsah", QStringLiteral("&Obsah"));
    MHelpPopis = item(MHelp, "MHelpPopis", QStringLiteral("Úč&el hry"));
    MMezera1 = separator(MHelp, "MMezera1");
    MAbout = item(MHelp, "MAbout", QStringLiteral("&About.."));
}

void Form1Controls::CreatePopupMenu(QMainWindow &window) {
    PopupMenu1 = new QMenu(&window);
    ReadMenuItems(*PopupMenu1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Moznaceni = PopupMenu1->addAction(QStringLiteral("<<"));
    Moznaceni->setObjectName(QStringLiteral("Moznaceni"));
    MOpis = PopupMenu1->addAction(QStringLiteral("&opiš řádku"));
    MOpis->setObjectName(QStringLiteral("MOpis"));
    MNuluj = PopupMenu1->addAction(QStringLiteral("&nuluj řádku"));
    MNuluj->setObjectName(QStringLiteral("MNuluj"));
    MNuluj->setVisible(false);
    Mprohod = PopupMenu1->addMenu(QStringLiteral("prohoď za .."));
    ReadMenuItems(*Mprohod);
    Mprohod->setObjectName(QStringLiteral("Mprohod"));
    Mprohod->menuAction()->setObjectName(QStringLiteral("MprohodItem"));
    for (std::size_t k = 0; k < MPorhodItems.size(); ++k) {
        MPorhodItems[k] = Mprohod->addAction(QString::number(k + 1));
        MPorhodItems[k]->setObjectName(QStringLiteral("MPorhod%1").arg(k + 1));
    }
}
