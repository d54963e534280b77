#pragma once

#include "colours.h"

#include <string>

// What the engine asks of the window. Calls arrive in the order each operation fixes;
// the window carries them out and keeps no copy of the game.
class GameDisplay {
public:
    virtual ~GameDisplay() = default;
    virtual void RepaintBoard() = 0;                      // DrawGrid1
    virtual void RepaintPegs() = 0;                       // DrawGrid2
    virtual void RepaintSecret() = 0;                     // DrawGrid3
    virtual void SetModeCaption(const std::string &) = 0; // Label1, UTF-8
    virtual void EnableScoring(bool) = 0;                 // Button1
    virtual void ShowSwatchColours(const Palette &) = 0;  // StaticText1..6, from the slots' indices
    virtual void ShowPiece(TColor) = 0; // Image1; a colour without a picture leaves it
};

// A display that ignores everything, for code that runs the game without a screen.
class NullDisplay final : public GameDisplay {
public:
    void RepaintBoard() override {}
    void RepaintPegs() override {}
    void RepaintSecret() override {}
    void SetModeCaption(const std::string &) override {}
    void EnableScoring(bool) override {}
    void ShowSwatchColours(const Palette &) override {}
    void ShowPiece(TColor) override {}
};
