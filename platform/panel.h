#pragma once

#include "engine/colours.h"

#include <QWidget>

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
