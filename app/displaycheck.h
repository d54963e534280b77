#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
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

// How long a display may take to answer the connection before the player is told.
inline constexpr std::chrono::milliseconds DisplayPatience{5000};

// Asked before the toolkit starts, which would wait for ever for a display that takes the
// connection and never answers: each display that the platforms would try, in their order,
// is connected to and asked for its first answer (an X server's reply to the connection
// setup, a Wayland compositor's to a sync request). The message when one takes the
// connection and gives no answer within patience; nullopt as soon as one answers, and when
// none can be reached, which the toolkit reports itself.
std::optional<QString> SilentDisplayMessage(const QStringList &arguments,
                                            std::chrono::milliseconds patience = DisplayPatience);

// The message for a display that is named but could not be opened.
QString UnopenedDisplayMessage();

// While it lives, a toolkit that cannot open its display ends the program with
// UnopenedDisplayMessage on stderr and status 1, and one that finds no plugin of the
// platform asked for says that instead. What the toolkit reports meanwhile is
// held back, and handed on as usual once the guard ends.
class DisplayFailureGuard {
public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard &) = delete;
    DisplayFailureGuard &operator=(const DisplayFailureGuard &) = delete;
};
