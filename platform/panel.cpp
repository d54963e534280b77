#include "panel.h"

#include "platform/gdi.h"

#include <QPainter>

TPanel::TPanel(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPanel::SetColor(TColor colour) {
    if (colour != color_) {
        color_ = colour;
        update();
    }
}

void TPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), gdi::ResolveColour(color_, *this));
    const QColor highlight = gdi::ResolveColour(clBtnHighlight, *this);
    const QColor shadow = gdi::ResolveColour(clBtnShadow, *this);
    painter.fillRect(0, 0, w - 1, 1, highlight);
    painter.fillRect(0, 0, 1, h - 1, highlight);
    painter.fillRect(0, h - 1, w, 1, shadow);
    painter.fillRect(w - 1, 0, 1, h, shadow);
}
