#pragma once

#include "engine/colours.h"

#include <QPoint>
#include <QWidget>

#include <array>

class QAccessibleInterface;

// A single border: the sunken 3-D edge two pixels wide around the panel's client area.
enum class TBorderStyle { bsNone, bsSingle };

// A plain panel: its colour inside a raised bevel (one pixel wide unless set otherwise),
// within its border; it holds other controls, placed in its client area.
class TPanel : public QWidget {
    Q_OBJECT
public:
    explicit TPanel(QWidget *parent = nullptr);

    TColor Color() const { return color_; }
    void SetColor(TColor colour);
    void SetBevelWidth(int width);
    void SetBorderStyle(TBorderStyle style);

    // The parent for the panel's controls: the area inside the border, whose corner is
    // their (0, 0). Without a border it is the panel itself.
    QWidget *Client();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int BorderWidth() const { return borderStyle_ == TBorderStyle::bsSingle ? 2 : 0; }

    TColor color_ = clBtnFace;
    int bevelWidth_ = 1;
    TBorderStyle borderStyle_ = TBorderStyle::bsNone;
    QWidget *client_ = nullptr;
};

// Where the six 30 x 30 swatches of a palette stand in their 81 x 113 panel: three rows of
// two, slot 1 top left, the odd slots on the left.
inline constexpr std::array<QPoint, 6> PaletteSlotPlaces{
    {{9, 9}, {42, 9}, {9, 42}, {42, 42}, {9, 74}, {42, 74}}};

// The panels' accessible interfaces: a group of the controls it holds, under its accessible
// name; made only when a screen reader first asks for one.
QAccessibleInterface *PanelAccessible(const QString &className, QObject *object);
