#pragma once

#include <QApplication>
#include <QColor>
#include <QEvent>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QWidget>
#include <QtTest/QTest>

#include <memory>

// A parent window in colours no control uses, so that every pixel of a picture tells
// who painted it.
struct TestColours {
    static QColor Parent() { return QColor(255, 0, 255); }
    static QColor Face() { return QColor(200, 200, 200); }
    static QColor Shadow() { return QColor(100, 100, 100); }
    static QColor Highlight() { return QColor(250, 250, 240); }
    static QColor Text() { return QColor(0, 0, 0); }
};

inline std::unique_ptr<QWidget> MakeTestWindow(int w = 300, int h = 200) {
    auto window = std::make_unique<QWidget>();
    QPalette palette = window->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, TestColours::Parent());
        palette.setColor(group, QPalette::Button, TestColours::Face());
        palette.setColor(group, QPalette::Dark, TestColours::Shadow());
        palette.setColor(group, QPalette::Light, TestColours::Highlight());
        palette.setColor(group, QPalette::WindowText, TestColours::Text());
    }
    window->setPalette(palette);
    window->setAutoFillBackground(true);
    window->resize(w, h);
    return window;
}

inline void ShowAndSettle(QWidget &window) {
    window.show();
    (void)QTest::qWaitForWindowExposed(&window);
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
    }
}

// The window as the screen shows it; child widgets paint on it.
inline QImage Picture(QWidget &window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Counts the paints a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) : QObject(widget) { widget->installEventFilter(this); }
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint) {
            ++count_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int count_ = 0;
};
