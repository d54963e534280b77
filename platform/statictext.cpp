#include "statictext.h"

#include "platform/gdi.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

TStaticText::TStaticText(QWidget *parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TStaticText::SetColor(TColor colour) {
    if (colour != color_) {
        color_ = colour;
        update();
    }
}

bool TStaticText::event(QEvent *event) {
    if (event->type() != QEvent::ToolTip) {
        return QWidget::event(event);
    }
    const std::optional<std::string_view> name = ColourName(color_);
    if (!name) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(),
                       QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size())), this);
    return true;
}

void TStaticText::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    painter.fillRect(rect(), gdi::ResolveColour(color_, *this));
    // The half-sunken edge: one pixel of shadow above and left, highlight below and right.
    const QColor shadow = gdi::ResolveColour(clBtnShadow, *this);
    const QColor highlight = gdi::ResolveColour(clBtnHighlight, *this);
    painter.fillRect(0, 0, w - 1, 1, shadow);
    painter.fillRect(0, 0, 1, h - 1, shadow);
    painter.fillRect(0, h - 1, w, 1, highlight);
    painter.fillRect(w - 1, 0, 1, h, highlight);
}

void TStaticText::mousePressEvent(QMouseEvent *event) {
    pressed_ = event->button() == Qt::LeftButton;
}

void TStaticText::mouseReleaseEvent(QMouseEvent *event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) {
        emit OnClick();
    }
}
