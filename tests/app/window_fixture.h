#pragma once

// A main window on the offscreen platform with a scripted prompter and a program folder
// of its own, and the gestures a player makes on it.
#include "app/programstyle.h"
#include "app/zakl_okno.h"
#include "controls/GradText.h"
#include "controls/RoundBtn.h"
#include "platform/application.h"
#include "platform/drawgrid.h"
#include "platform/errorhandler.h"
#include "platform/gdi.h"
#include "platform/image.h"
#include "platform/panel.h"
#include "platform/statictext.h"
#include "platform/windowsystem.h"
#include "storage/inifile.h"
#include "tests/support/formtestaccess.h"
#include "tests/support/gamebytes.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/scriptedprompter.h"
#include "tests/support/storedvalue.h"
#include "util/programdir.h"

#include "tests/support/temporarydir.h"
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The tooltip a control shows when the pointer rests at pos, asked for as the platform asks;
// empty when it shows none.
inline QString ToolTipAt(QWidget &control, QPoint pos) {
    QHelpEvent ask(QEvent::ToolTip, pos, control.mapToGlobal(pos));
    QApplication::sendEvent(&control, &ask);
    return ask.isAccepted() && QToolTip::isVisible() ? QToolTip::text() : QString();
}

class WindowTest : public ::testing::Test {
protected:
    TemporaryDir dir;
    ScriptedPrompter prompter;
    std::unique_ptr<TForm1> form;

    // The window in the program's own look, as the player sees it.
    static void SetUpTestSuite() {
        if (QApplication::style()->objectName() != QStringLiteral("ProgramStyle")) {
            UseProgramLook();
        }
    }

    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        SetProgramDirOverride(dir.path().toStdString());
        SetApplicationTitle(QStringLiteral("MORIX-Kamelindor"));
    }
    void TearDown() override {
        form.reset();
        SetProgramDirOverride(std::nullopt);
    }

    QString Path(const QString &name) const { return dir.filePath(name); }
    void WriteFile(const QString &name, const QByteArray &bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray ReadFile(const QString &name) const {
        QFile file(Path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The file a save writes for state.
    static QByteArray GameFile(const GameState &state, bool allowRepeats) {
        return QByteArray::fromStdString(GameFileBytes(state, allowRepeats));
    }
    // What the settings file beside the program holds for one key.
    std::optional<std::string> Stored(std::string_view section, std::string_view key) const {
        return StoredValue(Path(QStringLiteral("morix.ini")).toStdString(), section, key);
    }

    TForm1 &Open(const QStringList &arguments = {},
                 const WindowSystem &windowSystem = RunningWindowSystem()) {
        form = std::make_unique<TForm1>(prompter, arguments, windowSystem);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    GameState &State() const { return EditState(TheGame()); }

    // The window's controls, found by the names they carry.
    template <class T> T *Find(const QString &name) const {
        T *found = form->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QWidget *ClientArea() const { return Find<QWidget>(QStringLiteral("ClientArea")); }
    TDrawGrid *DrawGrid1() const { return Find<TDrawGrid>(QStringLiteral("DrawGrid1")); }
    TDrawGrid *DrawGrid2() const { return Find<TDrawGrid>(QStringLiteral("DrawGrid2")); }
    TDrawGrid *DrawGrid3() const { return Find<TDrawGrid>(QStringLiteral("DrawGrid3")); }
    TRoundButton *Button1() const { return Find<TRoundButton>(QStringLiteral("Button1")); }
    TRoundButton *Button2() const { return Find<TRoundButton>(QStringLiteral("Button2")); }
    TImage *Image1() const { return Find<TImage>(QStringLiteral("Image1")); }
    TPanel *Panel1() const { return Find<TPanel>(QStringLiteral("Panel1")); }
    TGradText *GradText1() const { return Find<TGradText>(QStringLiteral("GradText1")); }
    QTimer *Timer1() const { return Find<QTimer>(QStringLiteral("Timer1")); }
    QLabel *Label1() const { return Find<QLabel>(QStringLiteral("Label1")); }
    QMenu *MHra() const { return Find<QMenu>(QStringLiteral("MHra")); }
    QMenu *MNastav() const { return Find<QMenu>(QStringLiteral("MNastav")); }
    QMenu *MHelp() const { return Find<QMenu>(QStringLiteral("MHelp")); }
    QMenu *PopupMenu1() const { return Find<QMenu>(QStringLiteral("PopupMenu1")); }
    QMenu *Mprohod() const { return Find<QMenu>(QStringLiteral("Mprohod")); }
    QAction *MNew() const { return Find<QAction>(QStringLiteral("MNew")); }
    QAction *MOtevri() const { return Find<QAction>(QStringLiteral("MOtevri")); }
    QAction *MUloz() const { return Find<QAction>(QStringLiteral("MUloz")); }
    QAction *MUlozJako() const { return Find<QAction>(QStringLiteral("MUlozJako")); }
    QAction *N1() const { return Find<QAction>(QStringLiteral("N1")); }
    QAction *MKonec() const { return Find<QAction>(QStringLiteral("MKonec")); }
    QAction *MShodaColor() const { return Find<QAction>(QStringLiteral("MShodaColor")); }
    QAction *MPaleta() const { return Find<QAction>(QStringLiteral("MPaleta")); }
    QAction *MHelpObsah() const { return Find<QAction>(QStringLiteral("MHelpObsah")); }
    QAction *MHelpPopis() const { return Find<QAction>(QStringLiteral("MHelpPopis")); }
    QAction *MMezera1() const { return Find<QAction>(QStringLiteral("MMezera1")); }
    QAction *MAbout() const { return Find<QAction>(QStringLiteral("MAbout")); }
    QAction *Moznaceni() const { return Find<QAction>(QStringLiteral("Moznaceni")); }
    QAction *MOpis() const { return Find<QAction>(QStringLiteral("MOpis")); }
    QAction *MNuluj() const { return Find<QAction>(QStringLiteral("MNuluj")); }
    std::array<TStaticText *, 6> StaticText() const {
        std::array<TStaticText *, 6> swatches{};
        for (std::size_t k = 0; k < swatches.size(); ++k) {
            swatches[k] = Find<TStaticText>(QStringLiteral("StaticText%1").arg(k + 1));
        }
        return swatches;
    }
    std::array<QAction *, 4> MPorhodItems() const {
        std::array<QAction *, 4> items{};
        for (std::size_t k = 0; k < items.size(); ++k) {
            items[k] = Find<QAction>(QStringLiteral("MPorhod%1").arg(k + 1));
        }
        return items;
    }

    // The window's game and its own fields.
    Game &TheGame() const { return FormTestAccess::GameOf(*form); }
    WindowFlags &Flags() const { return FormTestAccess::Flags(*form); }
    int MenuRow() const { return FormTestAccess::MenuRow(*form); }
    int MenuCol() const { return FormTestAccess::MenuCol(*form); }
    const FileDialogOptions &OpenDialog1() const { return FormTestAccess::OpenDialog1(*form); }
    const FileDialogOptions &SaveDialog1() const { return FormTestAccess::SaveDialog1(*form); }

    // A secret of our choosing, so a test knows what wins.
    void SetSecret(std::array<TColor, 4> colours) {
        for (int k = 1; k <= 4; ++k) {
            State().Secret[k] = colours[static_cast<std::size_t>(k - 1)];
        }
    }

    // The centre of board cell (row, col), both from 1, in DrawGrid1's widget coordinates.
    QPoint CellCentre(int row, int col) const {
        return DrawGrid1()->ClientOrigin() + QPoint(34 * (col - 1) + 16, 34 * (row - 1) + 16);
    }
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        if (PopupMenu1()->isVisible()) {
            PopupMenu1()->close();
        }
        QTest::mouseClick(DrawGrid1(), button, Qt::NoModifier, CellCentre(row, col));
    }
    void MoveOver(int row, int col) { QTest::mouseMove(DrawGrid1(), CellCentre(row, col)); }
    void ClickSwatch(int slot) {
        QTest::mouseClick(StaticText()[static_cast<std::size_t>(slot - 1)], Qt::LeftButton,
                          Qt::NoModifier, QPoint(15, 15));
    }
    // Picks each colour from the palette and places it in the current row.
    void FillRow(std::array<TColor, 4> colours) {
        const int row = State().CurrentRow;
        for (int col = 1; col <= 4; ++col) {
            const TColor wanted = colours[static_cast<std::size_t>(col - 1)];
            for (int slot = 1; slot <= 6; ++slot) {
                if (StaticText()[static_cast<std::size_t>(slot - 1)]->Color() == wanted) {
                    ClickSwatch(slot);
                    break;
                }
            }
            ASSERT_EQ(State().SelectedColour, wanted) << "colour not in the palette";
            ClickCell(row, col);
        }
    }
    void PressButton(QWidget *button) {
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    void Score() { PressButton(Button1()); }
    // A menu command as the message loop runs it: an escaping error is shown, not thrown.
    void Choose(QAction *item) {
        RunGuarded(prompter, [item] { item->trigger(); });
    }

    QColor Face(const QWidget &widget) const { return gdi::ResolveColour(clBtnFace, widget); }
    static QColor Colour(TColor c) { return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}; }
    QColor BoardPixel(int row, int col, QPoint offset = {16, 16}) const {
        const QImage shot = DrawGrid1()->grab().toImage();
        return shot.pixelColor(DrawGrid1()->ClientOrigin() +
                               QPoint(34 * (col - 1), 34 * (row - 1)) + offset);
    }
    // Peg cell k (from 1) of the peg grid.
    QColor PegPixel(int k, QPoint offset = {8, 8}) const {
        const int col = (k - 1) % 2;
        const int row = (k - 1) / 2;
        const QImage shot = DrawGrid2()->grab().toImage();
        return shot.pixelColor(DrawGrid2()->ClientOrigin() + QPoint(17 * col, 17 * row) + offset);
    }
    QColor SecretPixel(int position, QPoint offset = {16, 16}) const {
        const QImage shot = DrawGrid3()->grab().toImage();
        return shot.pixelColor(DrawGrid3()->ClientOrigin() + QPoint(34 * (position - 1), 0) +
                               offset);
    }
};
