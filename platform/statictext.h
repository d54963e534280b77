#pragma once

#include "engine/colours.h"

#include <QWidget>

// A colour swatch: a caption-less static text with a sunken border, filled with its colour.
// It clicks on a left release inside after a left press inside, as a static text does.
// Its tooltip names its colour, when the colour is one of the game's sixteen.
class TStaticText : public QWidget {
    Q_OBJECT
public:
    explicit TStaticText(QWidget *parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor colour);

signals:
    void OnClick();

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    TColor color_ = clBtnFace;
    bool pressed_ = false;
};
