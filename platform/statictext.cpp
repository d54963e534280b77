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
    painter.fillRect(rect(), gdi::ResolveColour(color_, *this));
    // The half-sunken edge: the outer ring of the client edge alone.
    gdi::PaintEdgeRing(painter, rect(), gdi::ResolveColour(clBtnShadow, *this),
                       gdi::ResolveColour(clBtnHighlight, *this));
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
