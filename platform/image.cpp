#include "image.h"

#include <QAccessibleWidget>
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
    auto *image = qobject_cast<TImage *>(object);
    return className == QLatin1String("TImage") && image != nullptr
               ? new QAccessibleWidget(image, QAccessible::Graphic)
               : nullptr;
}
