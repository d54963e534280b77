#include "windowsystem.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

#include <algorithm>

WindowSystem WindowSystemOf(const QString &platformName) {
    const bool wayland = platformName.startsWith(QLatin1String("wayland"));
    return WindowSystem{.placesKnown = !wayland, .sizesGiven = wayland};
}

WindowSystem RunningWindowSystem() {
    return WindowSystemOf(QGuiApplication::platformName());
}

bool HasOneSize(const QWidget &window) {
    const QLayout *layout = window.layout();
    return window.minimumSize() == window.maximumSize() ||
           (layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize);
}

namespace {

// The toolkit applies a Wayland compositor's configuration of a window in a call queued to
// its own object for the window, after the window's first.
bool QueuedToWaylandWindow(const QObject &receiver, const QEvent &event) {
    return event.type() == QEvent::MetaCall && receiver.inherits("QtWaylandClient::QWaylandWindow");
}

} // namespace

OneSizeWindows::OneSizeWindows(const WindowSystem &rules, ToolkitCall isToolkitCall)
    : sizesGiven_(rules.sizesGiven),
      isToolkitCall_(isToolkitCall ? std::move(isToolkitCall) : QueuedToWaylandWindow) {}

void OneSizeWindows::Shown(QWidget &window) {
    if (!sizesGiven_ || !window.isWindow() || !HasOneSize(window)) {
        return;
    }
    const auto known = std::find_if(windows_.begin(), windows_.end(), [&window](const auto &entry) {
        return entry.first == &window;
    });
    if (known != windows_.end()) {
        return;
    }
    // A layout that fixes the size would fix it again each time it is laid out.
    if (QLayout *layout = window.layout();
        layout != nullptr && layout->sizeConstraint() == QLayout::SetFixedSize) {
        layout->setSizeConstraint(QLayout::SetMinimumSize);
        layout->activate();
    }
    const QSize one = window.minimumSize().expandedTo(window.size());
    window.setMaximumSize(one);
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                  [](const auto &entry) { return entry.first.isNull(); }),
                   windows_.end());
    windows_.emplace_back(&window, one);
}

void OneSizeWindows::Open() {
    for (const auto &[window, one] : windows_) {
        if (window != nullptr && window->isVisible()) {
            window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
    }
}

void OneSizeWindows::Close() {
    for (const auto &[window, one] : windows_) {
        if (window != nullptr && !window->isMaximized() && !window->isFullScreen()) {
            window->setMaximumSize(one);
        }
    }
}

OneSizeWindows::Call::Call(OneSizeWindows &windows, const QObject &receiver, const QEvent &event) {
    if (windows.windows_.empty() || !windows.isToolkitCall_(receiver, event)) {
        return;
    }
    windows_ = &windows;
    if (windows.depth_++ == 0) {
        windows.Open();
    }
}

OneSizeWindows::Call::~Call() {
    if (windows_ != nullptr && --windows_->depth_ == 0) {
        windows_->Close();
    }
}
