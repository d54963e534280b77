#include "panel.h"

#include "platform/accessiblecontrol.h"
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
    const int border = BorderWidth();
    const auto colour = [this](TColor c) { return gdi::ResolveColour(c, *this); };
    if (border > 0) {
        gdi::PaintSunkenEdge(painter, rect(), palette(), QPalette::Active);
    }
    const QRect client = rect().adjusted(border, border, -border, -border);
    painter.fillRect(client, colour(color_));
    // The bevel: one raised ring per pixel of its width, each inside the one before.
    const QColor highlight = colour(clBtnHighlight);
    const QColor shadow = colour(clBtnShadow);
    for (int i = 0; i < bevelWidth_; ++i) {
        const QRect r = client.adjusted(i, i, -i, -i);
        if (r.width() <= 0 || r.height() <= 0) {
            break;
        }
        gdi::PaintEdgeRing(painter, r, highlight, shadow);
    }
}

QAccessibleInterface *PanelAccessible(const QString &className, QObject *object) {
    return AccessibleFor<TPanel, QAccessibleWidget>(className, object, QAccessible::Grouping);
}
