#include "image.h"

#include "platform/accessiblecontrol.h"

#include <QPainter>

TImage::TImage(QWidget *parent) : QWidget(parent) {}

void TImage::SetPicture(const QImage &picture) {
    picture_ = picture;
    update();
}

void TImage::paintEvent(QPaintEvent *) {
    if (picture_.isNull()) {
        return;
    }
    QPainter painter(this);
    // On a high-density screen the picture is enlarged pixel by pixel, never smoothed.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, picture_);
}

QAccessibleInterface *ImageAccessible(const QString &className, QObject *object) {
    return AccessibleFor<TImage, QAccessibleWidget>(className, object, QAccessible::Graphic);
}
