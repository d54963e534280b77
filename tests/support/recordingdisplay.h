#pragma once

#include "engine/display.h"

#include <string>
#include <vector>

// Writes down every request the engine makes of the window, in order.
class RecordingDisplay final : public GameDisplay {
public:
    std::vector<std::string> calls;

    void RepaintBoard() override { calls.push_back("board"); }
    void RepaintPegs() override { calls.push_back("pegs"); }
    void RepaintSecret() override { calls.push_back("secret"); }
    void SetModeCaption(const std::string &text) override { calls.push_back("caption " + text); }
    void EnableScoring(bool on) override { calls.push_back(on ? "scoring on" : "scoring off"); }
    void ShowSwatchColours(const Palette &p) override {
        std::string s = "swatches";
        for (const ColourIndex i : p) {
            s += " " + std::to_string(i);
        }
        calls.push_back(s);
    }
    void ShowPiece(TColor colour) override { calls.push_back("piece " + std::to_string(colour)); }
};
