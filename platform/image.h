#pragma once

#include <QImage>
#include <QWidget>

class QAccessibleInterface;

// Shows a picture at its top left corner, neither stretched nor centred. A screen reader
// reads it as an image under its accessible name.
class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QImage &Picture() const { return picture_; }
    void SetPicture(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage picture_;
};

// The images' accessible interfaces, made only when a screen reader first asks for one.
QAccessibleInterface *ImageAccessible(const QString &className, QObject *object);
