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

void TPanel::SetBevelWidth(int width) {
    if (width != bevelWidth_) {
        bevelWidth_ = width;
        update();
    }
}

void TPanel::SetBorderStyle(TBorderStyle style) {
    if (style != borderStyle_) {
        borderStyle_ = style;
        if (client_ != nullptr) {
            client_->setGeometry(
                rect().adjusted(BorderWidth(), BorderWidth(), -BorderWidth(), -BorderWidth()));
        }
        update();
    }
}

QWidget *TPanel::Client() {
    if (borderStyle_ == TBorderStyle::bsNone && client_ == nullptr) {
        return this;
    }
    if (client_ == nullptr) {
        // Paints nothing itself: the panel's face and bevel show through.
        client_ = new QWidget(this);
        client_->setObjectName(objectName() + QStringLiteral("Client"));
        client_->setGeometry(
            rect().adjusted(BorderWidth(), BorderWidth(), -BorderWidth(), -BorderWidth()));
    }
    return client_;
}

void TPanel::resizeEvent(QResizeEvent *) {
    if (client_ != nullptr) {
        client_->setGeometry(
            rect().adjusted(BorderWidth(), BorderWidth(), -BorderWidth(), -BorderWidth()));
    }
}

void TPanel::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const int border = BorderWidth();
    const auto colour = [this](TColor c) { return gdi::ResolveColour(c, *this); };
    if (border > 0) {
        // The sunken edge: shadow over dark shadow at the top left, highlight over 3-D light
        // at the bottom right.
        const QColor darkShadow = colour(cl3DDkShadow);
        const QColor light = colour(cl3DLight);
        painter.fillRect(0, 0, w - 1, 1, colour(clBtnShadow));
        painter.fillRect(0, 0, 1, h - 1, colour(clBtnShadow));
        painter.fillRect(0, h - 1, w, 1, colour(clBtnHighlight));
        painter.fillRect(w - 1, 0, 1, h, colour(clBtnHighlight));
        painter.fillRect(1, 1, w - 3, 1, darkShadow);
        painter.fillRect(1, 1, 1, h - 3, darkShadow);
        painter.fillRect(1, h - 2, w - 2, 1, light);
        painter.fillRect(w - 2, 1, 1, h - 2, light);
    }
    const QRect client = rect().adjusted(border, border, -border, -border);
    painter.fillRect(client, colour(color_));
    // The bevel: one raised frame per pixel of its width, each inside the one before; the
    // highlight's top-left lines leave the last pixel of each to the shadow.
    const QColor highlight = colour(clBtnHighlight);
    const QColor shadow = colour(clBtnShadow);
    for (int i = 0; i < bevelWidth_; ++i) {
        const QRect r = client.adjusted(i, i, -i, -i);
        if (r.width() <= 0 || r.height() <= 0) {
            break;
        }
        painter.fillRect(r.left(), r.top(), r.width() - 1, 1, highlight);
        painter.fillRect(r.left(), r.top(), 1, r.height() - 1, highlight);
        painter.fillRect(r.left(), r.bottom(), r.width(), 1, shadow);
        painter.fillRect(r.right(), r.top(), 1, r.height(), shadow);
    }
}
