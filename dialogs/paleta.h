#pragma once

#include "engine/colours.h"

#include <QDialog>

#include <array>

class Prompter;
class QKeyEvent;
class TImage;
class TPanel;
class TRoundButton;
class TStaticText;

// The palette dialog: the player puts six of the sixteen colours into the palette of the
// next game. It edits settingsPalette in place, slot click by slot click; the game in
// progress keeps its own palette. It ends only with a palette OK accepts or with the
// palette it opened with: Zruš, Esc and the window's close command all restore that one.
// By keys: Tab goes round the colours, the slots of the new palette and the four buttons;
// the arrows (and Home, End) move within the colours and within the slots, the space bar
// or Enter picks the colour or puts the pick into the slot. Each group is one stop of Tab,
// which enters it where it was left, at first on the picked colour and on slot 1.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(Palette &settingsPalette, const Palette &gamePalette, Prompter &prompter,
           QWidget *parent = nullptr);

    TColor PickedColour() const { return pickedColour_; }
    const Palette &PaletteBackup() const { return paletteBackup_; }
    // No two slots of the settings palette hold the same index.
    bool PaletteIsUnique() const;

    void VyberClick(TStaticText &sender);
    void PaletaClick(TStaticText &sender);
    void RoundButton1Click(); // OK
    void RoundButton2Click(); // Zruš
    void RoundButton3Click(); // Načti implicitní
    void RoundButton4Click(); // Načti dle hry

    // Esc and the close command come here; they act like Zruš.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void FormCreate();
    void ShowNewPalette();
    void ShowPickedColour();
    void ConnectKeyboard();
    // Moves the focus to element `to` of the group, which becomes the group's stop of Tab;
    // a key's move gives the Tab reason, which shows the focus frame.
    template <std::size_t N>
    static void FocusWithin(const std::array<TStaticText *, N> &group, std::size_t to,
                            Qt::FocusReason reason);
    template <std::size_t N>
    static bool GroupKey(const std::array<TStaticText *, N> &group, std::size_t perRow,
                         const QKeyEvent &event);

    Palette &settingsPalette_;
    const Palette &gamePalette_;
    Prompter &prompter_;
    TColor pickedColour_ = clBlack;
    Palette paletteBackup_{};

    std::array<TStaticText *, 16> selection_{};
    std::array<TStaticText *, 6> currentSlots_{};
    std::array<TStaticText *, 6> newSlots_{};
    TImage *image1_ = nullptr;
};
