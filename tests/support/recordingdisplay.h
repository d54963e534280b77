#pragma once

#include "engine/display.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes down every request the engine makes of the window, in order, and keeps what the
// window shows after them.
class RecordingDisplay final : public GameDisplay {
public:
    std::vector<std::string> calls;
    // What the window shows: the mode caption, whether the scoring button is lit, the
    // swatches' colours and the piece; each unset until a request sets it.
    std::optional<std::string> caption;
    std::optional<bool> scoring;
    std::optional<Palette> swatches;
    std::optional<TColor> piece;

    // Whether the grid ("board", "pegs" or "secret") was repainted since calls was last
    // cleared, so that it shows the game's state.
    bool Repainted(std::string_view grid) const {
        return std::find(calls.begin(), calls.end(), grid) != calls.end();
    }

    void RepaintBoard() override { calls.push_back("board"); }
    void RepaintPegs() override { calls.push_back("pegs"); }
    void RepaintSecret() override { calls.push_back("secret"); }
    void SetModeCaption(const std::string &text) override {
        calls.push_back("caption " + text);
        caption = text;
    }
    void EnableScoring(bool on) override {
        calls.push_back(on ? "scoring on" : "scoring off");
        scoring = on;
    }
    void ShowSwatchColours(const Palette &p) override {
        std::string s = "swatches";
        for (const ColourIndex i : p) {
            s += " " + std::to_string(i);
        }
        calls.push_back(s);
        swatches = p;
    }
    void ShowPiece(TColor colour) override {
        calls.push_back("piece " + std::to_string(colour));
        piece = colour;
    }
};
