#pragma once

#include "engine/colours.h"

#include <QString>
#include <QWidget>

// The program's push button: an elliptic face with a two-tone bevel and a centred caption.
// Only a left press inside the ellipse counts; a release anywhere inside the bounding
// rectangle then clicks. Enabled, Font and Visible are the widget's own.
class TRoundButton : public QWidget {
    Q_OBJECT
public:
    explicit TRoundButton(QWidget *parent = nullptr);
    ~TRoundButton() override;

    TColor ButtonColor() const;
    void SetButtonColor(TColor colour);   // repaints only when the colour changes
    QString Caption() const;
    void SetCaption(const QString &text); // an empty text keeps the caption, only redraws it
    bool Pressed() const;

signals:
    void OnClick();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // see RoundBtn.cpp
};
