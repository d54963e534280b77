#pragma once

// A main window on the offscreen platform with a scripted prompter and a program folder
// of its own, and the gestures a player makes on it.
#include "app/programstyle.h"
#include "app/zakl_okno.h"
#include "controls/RoundBtn.h"
#include "platform/application.h"
#include "platform/drawgrid.h"
#include "platform/errorhandler.h"
#include "platform/gdi.h"
#include "platform/image.h"
#include "platform/statictext.h"
#include "storage/inifile.h"
#include "tests/support/gametestaccess.h"
#include "tests/support/scriptedprompter.h"
#include "util/programdir.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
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
    QTemporaryDir dir;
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
    IniFile Settings() const { return IniFile(Path(QStringLiteral("morix.ini")).toStdString()); }

    TForm1 &Open(const QStringList &arguments = {}) {
        form = std::make_unique<TForm1>(prompter, arguments);
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return *form;
    }
    GameState &State() { return EditState(form->game); }
    // A secret of our choosing, so a test knows what wins.
    void SetSecret(std::array<TColor, 4> colours) {
        for (int k = 1; k <= 4; ++k) {
            State().Secret[k] = colours[static_cast<std::size_t>(k - 1)];
        }
    }

    // The centre of board cell (row, col), both from 1, in DrawGrid1's widget coordinates.
    QPoint CellCentre(int row, int col) const {
        return form->DrawGrid1->ClientOrigin() + QPoint(34 * (col - 1) + 16, 34 * (row - 1) + 16);
    }
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
        if (form->PopupMenu1->isVisible()) {
            form->PopupMenu1->close();
        }
        QTest::mouseClick(form->DrawGrid1, button, Qt::NoModifier, CellCentre(row, col));
    }
    void MoveOver(int row, int col) { QTest::mouseMove(form->DrawGrid1, CellCentre(row, col)); }
    void ClickSwatch(int slot) {
        QTest::mouseClick(form->StaticText[static_cast<std::size_t>(slot - 1)], Qt::LeftButton,
                          Qt::NoModifier, QPoint(15, 15));
    }
    // Picks each colour from the palette and places it in the current row.
    void FillRow(std::array<TColor, 4> colours) {
        const int row = State().CurrentRow;
        for (int col = 1; col <= 4; ++col) {
            const TColor wanted = colours[static_cast<std::size_t>(col - 1)];
            for (int slot = 1; slot <= 6; ++slot) {
                if (form->StaticText[static_cast<std::size_t>(slot - 1)]->Color() == wanted) {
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
    void Score() { PressButton(form->Button1); }
    // A menu command as the message loop runs it: an escaping error is shown, not thrown.
    void Choose(QAction *item) {
        RunGuarded(prompter, [item] { item->trigger(); });
    }

    QColor Face(const QWidget &widget) const { return gdi::ResolveColour(clBtnFace, widget); }
    static QColor Colour(TColor c) { return {c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF}; }
    QColor BoardPixel(int row, int col, QPoint offset = {16, 16}) const {
        const QImage shot = form->DrawGrid1->grab().toImage();
        return shot.pixelColor(form->DrawGrid1->ClientOrigin() +
                               QPoint(34 * (col - 1), 34 * (row - 1)) + offset);
    }
    // Peg cell k (from 1) of the peg grid.
    QColor PegPixel(int k, QPoint offset = {8, 8}) const {
        const int col = (k - 1) % 2;
        const int row = (k - 1) / 2;
        const QImage shot = form->DrawGrid2->grab().toImage();
        return shot.pixelColor(form->DrawGrid2->ClientOrigin() + QPoint(17 * col, 17 * row) +
                               offset);
    }
    QColor SecretPixel(int position, QPoint offset = {16, 16}) const {
        const QImage shot = form->DrawGrid3->grab().toImage();
        return shot.pixelColor(form->DrawGrid3->ClientOrigin() + QPoint(34 * (position - 1), 0) +
                               offset);
    }
};
