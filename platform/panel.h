#pragma once

#include "engine/colours.h"

#include <QPoint>
#include <QWidget>

#include <array>

// A plain panel: its colour inside a one-pixel raised bevel; it holds other controls.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TColor color_ = clBtnFace;
};

// Where the six 30 x 30 swatches of a palette stand in their 81 x 113 panel: three rows of
// two, slot 1 top left, the odd slots on the left.
inline constexpr std::array<QPoint, 6> PaletteSlotPlaces{
    {{9, 9}, {42, 9}, {9, 42}, {42, 42}, {9, 74}, {42, 74}}};
