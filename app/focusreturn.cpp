#include "focusreturn.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace {

// Makes the toolkit take window, which the window system has already focused, for its active
// window. Qt 6.5 deprecates QApplication::setActiveWindow in favour of
// QWidget::activateWindow, but that asks the window system, which has nothing left to change
// here; and the toolkit, already holding the window as its focus window, takes no report of
// the same focus again. No other public call sets the active window, so this one stays, with
// its warning put aside for this call alone.
void MakeActiveWindow(QWidget &window) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(&window);
    QT_WARNING_POP
}

} // namespace

FocusReturn::FocusReturn(QWidget &window, QWidget &board, std::function<void()> onBack)
    : QObject(&window), window_(window), board_(board), onBack_(std::move(onBack)) {
    QCoreApplication::instance()->installEventFilter(this);
}

// A dialog or box of any owner (the program has no other windows) or the help window; never
// the main window itself, a menu or a tooltip.
bool FocusReturn::Returns(const QWidget &closed) const {
    if (&closed == &window_ || !closed.isWindow()) {
        return false;
    }
    const Qt::WindowType type = closed.windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::SplashScreen ||
        type == Qt::Desktop) {
        return false;
    }
    return qobject_cast<const QDialog *>(&closed) != nullptr || type == Qt::Window ||
           type == Qt::Dialog;
}

bool FocusReturn::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::Hide || pending_) {
        return false;
    }
    const auto *widget = qobject_cast<const QWidget *>(watched);
    if (widget == nullptr || !Returns(*widget)) {
        return false;
    }
    // Once the closing is over: the command that showed the dialog may show the next one
    // (the open dialog after the questions) or change the game first.
    pending_ = true;
    QTimer::singleShot(0, this, [this] { GiveBack(); });
    return false;
}

void FocusReturn::GiveBack() {
    pending_ = false;
    if (!window_.isVisible() || window_.isMinimized() ||
        QApplication::activeModalWidget() != nullptr ||
        QApplication::activePopupWidget() != nullptr) {
        return;
    }
    // Another window of the program still open, or opened meanwhile (the help window),
    // keeps it.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(), [this](const QWidget *other) {
            return other->isVisible() && Returns(*other);
        })) {
        return;
    }
    const bool wasActive = window_.isActiveWindow();
    const bool hadFocus = board_.hasFocus();
    if (!wasActive) {
        window_.activateWindow();
        // The window system may have given the window its focus while the dialog still held
        // the program (Enter in the file name's completer closes both at once): it then has
        // nothing new to tell, and the toolkit is left with no active window at all.
        if (!window_.isActiveWindow() && QGuiApplication::focusWindow() == window_.windowHandle()) {
            MakeActiveWindow(window_);
        }
    }
    if (!board_.isEnabled() || !board_.isVisible()) {
        return;
    }
    board_.setFocus(Qt::ActiveWindowFocusReason);
    if (wasActive && hadFocus && onBack_) {
        onBack_();
    }
}
