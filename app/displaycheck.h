#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

// The game needs a graphical session. Without one the toolkit would end the program with
// its own English message and an abort, and with a display that stops answering it would
// wait for ever; the player is told in Czech, and the program ends with status 1.

// Asked before the toolkit starts, from the command line and the environment alone: the
// message when the platform that the toolkit would take (the -platform option, else
// QT_QPA_PLATFORM, else the desktop's default) needs a display and none is named (no
// -display option for X, and neither DISPLAY nor WAYLAND_DISPLAY); nullopt when the toolkit
// may try. Platforms of no display (offscreen and the like) always may.
std::optional<QString> MissingDisplayMessage(const QStringList &arguments);

// How long a display may keep the program waiting, from the first byte of its connection to
// the program's first window on the screen, before the player is told.
inline constexpr std::chrono::milliseconds DisplayPatience{5000};

// The display that the toolkit will open for arguments (the command line without the
// program's name): X's from the -display option wherever it stands, else DISPLAY; a Wayland
// compositor's from WAYLAND_DISPLAY, else wayland-0. Where the toolkit would try several
// platforms in turn, the display of the first that takes a connection (nothing is sent on
// it), else the first. nullopt when the platform needs no display server.
std::optional<QString> AwaitedDisplay(const QStringList &arguments);

// Watches the toolkit's start on the awaited display, from before the toolkit opens it to
// the first window that the display shows: the connection, its setup, every round trip of
// the toolkit's start and of the first window's. If that has not come when the patience is
// over, whatever the display did meanwhile (nothing, half an answer, an answer and then
// silence), the program says that the display does not answer, in Czech on stderr, and ends
// at once with status 1. Nothing is lost so: before the first window there is no game. A
// platform of no display server is not watched.
class DisplayWatch {
public:
    // Starts watching now.
    explicit DisplayWatch(const QStringList &arguments,
                          std::chrono::milliseconds patience = DisplayPatience);
    // Ends the watch, if it still runs.
    ~DisplayWatch();
    DisplayWatch(const DisplayWatch &) = delete;
    DisplayWatch &operator=(const DisplayWatch &) = delete;

    // True until the watch has ended; false from the start for a platform of no display.
    bool Watching() const;
    // From here on the first window that the display shows (exposes) ends the watch. Needs
    // the application object.
    void EndAtFirstWindow();

    struct Watch;

private:
    std::shared_ptr<Watch> watch_;
};

// The message for a display that is named but could not be opened, naming the displays
// that arguments and the environment name.
QString UnopenedDisplayMessage(const QStringList &arguments);

// While it lives, a toolkit that cannot open its display ends the program with
// UnopenedDisplayMessage on stderr and status 1, and one that finds no plugin of the
// platform asked for says that instead. What the toolkit reports meanwhile is
// held back, and handed on as usual once the guard ends.
class DisplayFailureGuard {
public:
    explicit DisplayFailureGuard(const QStringList &arguments);
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};
