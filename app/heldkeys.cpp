#include "heldkeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>

HeldKeys::HeldKeys(QWidget &window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
}

bool HeldKeys::AllDown(std::initializer_list<int> keys) const {
    return std::all_of(keys.begin(), keys.end(), [this](int key) { return IsDown(key); });
}

bool HeldKeys::eventFilter(QObject *watched, QEvent *event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        down_.insert(key->key());
        break;
    }
    case QEvent::KeyRelease: {
        // A key held long enough repeats as release and press pairs; it is still down.
        const auto *key = static_cast<const QKeyEvent *>(event);
        if (!key->isAutoRepeat()) {
            down_.erase(key->key());
        }
        break;
    }
    case QEvent::WindowDeactivate:
        if (watched == &window_) {
            Clear();
        }
        break;
    case QEvent::ApplicationDeactivate:
        Clear();
        break;
    default:
        break;
    }
    return false;
}
