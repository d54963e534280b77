#pragma once

#include "engine/colours.h"

#include <QDialog>

#include <array>

class Prompter;
class TImage;
class TPanel;
class TRoundButton;
class TStaticText;

// The palette dialog: the player puts six of the sixteen colours into the palette of the
// next game. It edits settingsPalette in place, slot click by slot click; the game in
// progress keeps its own palette. It ends only with a palette OK accepts or with the
// palette it opened with: Zruš, Esc and the window's close command all restore that one.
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

private:
    void FormCreate();
    void ShowNewPalette();
    void ShowPickedColour();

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
