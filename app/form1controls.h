#pragma once

#include "engine/colours.h"
#include "platform/prompter.h"

#include <QString>

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QMenu;
class QTimer;
class QWidget;
class TDrawGrid;
class TGradText;
class TImage;
class TPanel;
class TRoundButton;
class TStaticText;
struct GridShape;

// The main window's controls, each under its own name (zakl_okno.h tells what each is), as
// the layout makes them: the client area from one table in the layout's order, the menu bar
// and the row menu. The window makes them once and wires them; Qt's parents own them.
struct Form1Controls {
    // Makes every control into window, which becomes their parent.
    void CreateControls(QMainWindow &window);

    QWidget *clientArea_ = nullptr; // the 472 x 430 client area below the menu bar
    TDrawGrid *DrawGrid1 = nullptr;
    TRoundButton *Button1 = nullptr;
    TDrawGrid *DrawGrid2 = nullptr;
    TImage *Image1 = nullptr;
    TDrawGrid *DrawGrid3 = nullptr;
    TPanel *Panel1 = nullptr;
    std::array<TStaticText *, 6> StaticText{}; // StaticText1 .. StaticText6
    TGradText *GradText1 = nullptr;
    QTimer *Timer1 = nullptr;
    QLabel *Label1 = nullptr;
    FileDialogOptions SaveDialog1;
    FileDialogOptions OpenDialog1;
    TRoundButton *Button2 = nullptr;

    QMenu *MHra = nullptr;
    QAction *MNew = nullptr;
    QAction *MOtevri = nullptr;
    QAction *MUloz = nullptr;
    QAction *MUlozJako = nullptr;
    QAction *N1 = nullptr;
    QAction *MKonec = nullptr;
    QMenu *MNastav = nullptr;
    QAction *MShodaColor = nullptr;
    QAction *MPaleta = nullptr;
    QMenu *MHelp = nullptr;
    QAction *MHelpObsah = nullptr;
    QAction *MHelpPopis = nullptr;
    QAction *MMezera1 = nullptr;
    QAction *MAbout = nullptr;

    QMenu *PopupMenu1 = nullptr;
    QAction *Moznaceni = nullptr;
    QAction *MOpis = nullptr;
    QAction *MNuluj = nullptr;
    QMenu *Mprohod = nullptr;
    // The items of Mprohod: MPorhod1 .. MPorhod4, one a column to swap with.
    std::array<QAction *, 4> MPorhodItems{};

private:
    void CreateClientArea(QMainWindow &window);
    void SetUpControl(TDrawGrid &grid, TColor colour, const QString &, const GridShape &shape);
    void SetUpControl(TRoundButton &button, TColor colour, const QString &caption,
                      const GridShape &);
    void SetUpControl(TImage &, TColor, const QString &, const GridShape &);
    void SetUpControl(TPanel &panel, TColor colour, const QString &, const GridShape &);
    void SetUpControl(TGradText &logo, TColor, const QString &, const GridShape &);
    void SetUpControl(QLabel &label, TColor, const QString &caption, const GridShape &);
    void CreateMainMenu(QMainWindow &window);
    void CreatePopupMenu(QMainWindow &window);
};
