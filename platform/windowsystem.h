#pragma once

#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>
#include <utility>
#include <vector>

class QEvent;
class QObject;
class QWidget;

// What the window system does with the program's windows, as the main window takes it: the
// running application's, or one that a test sets.
struct WindowSystem {
    // Windows stay where the program puts them, and the system says where they are; the
    // close then stores the window's place. A Wayland compositor places every window itself
    // and never says where, so a place read back there is only what the program asked for:
    // the close keeps the stored one.
    bool placesKnown = true;
    // The system may give a window a size of its own choosing whatever the window says of
    // its size, and the window must take it: a Wayland compositor maximises a window and
    // ends the program when the window keeps another size.
    bool sizesGiven = false;

    bool operator==(const WindowSystem &) const = default;
};

// The rules of the toolkit's platform of that name. The toolkit names its Wayland plugins
// "wayland", "wayland-egl" and so on.
WindowSystem WindowSystemOf(const QString &platformName);
// The rules of the running application's window system.
WindowSystem RunningWindowSystem();

// Whether the player cannot change the window's size: its least and largest size are one,
// or its layout fixes the size. Such a window is offered no maximise: the window system is
// told its one size as its least and largest (X11's size hints, Wayland's xdg_toplevel
// minimum and maximum size), so that GNOME, KDE and the window managers of X11 offer no
// maximise key, menu item, title-bar double click or button for it, and no maximised state
// is asked for (WindowPlacing).
bool HasOneSize(const QWidget &window);

// The program's windows of one size, where the window system may still give them a size:
// on Wayland weston's keys maximise a window whatever it says of its size, and so does the
// toolkit's own title bar, which draws a maximise button on every window. A maximised window
// must take the size it is given, or weston ends the program. Debian 13's toolkit takes a
// given size as it is; Debian 12's bounds it by the window's least and largest size. So for
// the length of every call in which the toolkit may apply what the compositor sent, the
// windows of one size may take any size; afterwards each is of its one size again unless it
// is maximised or full screen, and a maximised one goes back to it once it is normal. Within
// such a call the compositor hears nothing on Debian 13's toolkit and, on Debian 12's, the
// two size changes back to back.
class OneSizeWindows {
public:
    // Whether a call to receiver with that event may apply what the compositor sent; by
    // default the calls queued to the toolkit's Wayland window objects, which is how it
    // applies every configuration after a window's first.
    using ToolkitCall = std::function<bool(const QObject &receiver, const QEvent &event)>;
    explicit OneSizeWindows(const WindowSystem &rules, ToolkitCall isToolkitCall = {});

    // A window has been shown, after its own handler gave it its size: on a window system
    // that gives sizes, one of one size is kept in mind, and a layout that fixes its size
    // keeps only its least size, so that it cannot fix it again while another size is given.
    void Shown(QWidget &window);

    // Around every event the application delivers: the windows of one size may take any size
    // while a call of the toolkit's runs, and are of their one size again after it.
    class Call {
    public:
        Call(OneSizeWindows &windows, const QObject &receiver, const QEvent &event);
        ~Call();
        Call(const Call &) = delete;
        Call &operator=(const Call &) = delete;

    private:
        OneSizeWindows *windows_ = nullptr;
    };

private:
    void Open();
    void Close();

    bool sizesGiven_;
    ToolkitCall isToolkitCall_;
    // Each window with its one size.
    std::vector<std::pair<QPointer<QWidget>, QSize>> windows_;
    // Calls of the toolkit's within each other; the windows are open from the outermost.
    int depth_ = 0;
};
