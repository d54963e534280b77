#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The game needs a graphical session. Without one the toolkit would end the program with
// its own English message and an abort; the player is told in Czech, and the program ends
// with status 1.

// Asked before the toolkit starts, from the environment alone: the message when the
// platform that the toolkit would take (the -platform option, else QT_QPA_PLATFORM, else
// the desktop's default) needs a display and neither DISPLAY nor WAYLAND_DISPLAY names one;
// nullopt when the toolkit may try. Platforms of no display (offscreen and the like) always
// may.
std::optional<QString> MissingDisplayMessage(const QStringList &arguments);

// The message for a display that is named but could not be opened.
QString UnopenedDisplayMessage();

// While it lives, a toolkit that cannot open its display ends the program with
// UnopenedDisplayMessage on stderr and status 1. What the toolkit reports meanwhile is
// held back, and handed on as usual once the guard ends.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};
