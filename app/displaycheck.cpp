#include "displaycheck.h"

#include "storage/uniquefd.h"

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

namespace {

const QString NeedsSession = QStringLiteral("; hra potřebuje grafické prostředí.\n");

QByteArray Variable(const char *name) {
    return qgetenv(name);
}

// The platforms that show windows on a display server, and so need one named.
bool NeedsDisplayServer(const QString &platform) {
    const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
    return name == QLatin1String("xcb") || name.startsWith(QLatin1String("wayland"));
}

// The platforms the toolkit would try, in order: -platform, else QT_QPA_PLATFORM; empty
// for its default.
QStringList RequestedPlatforms(const QStringList &arguments) {
    QString requested;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if ((argument == QLatin1String("-platform") || argument == QLatin1String("--platform")) &&
            i + 1 < arguments.size()) {
            requested = arguments[i + 1];
        } else if (argument.startsWith(QLatin1String("-platform="))) {
            requested = argument.mid(10);
        }
    }
    if (requested.isEmpty()) {
        requested = QString::fromLocal8Bit(Variable("QT_QPA_PLATFORM"));
    }
    return requested.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// ---- Whether a display answers ----

using Clock = std::chrono::steady_clock;

enum class Reply {
    Answered,    // it answered, or closed the connection: the toolkit goes on and sees
    Unreachable, // no connection could be had: the toolkit reports it, or tries the next
    Silent,      // it took the connection, or kept it waiting, and said nothing in time
};

int MillisecondsTo(Clock::time_point deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// Waits for events on fd until the deadline; false when it passed first.
bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        pollfd one{fd, events, 0};
        const int ready = ::poll(&one, 1, MillisecondsTo(deadline));
        if (ready > 0) {
            return true;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

// Connects to address and sends request, then waits for the first byte of an answer (or
// the end of the connection) until the deadline.
Reply Ask(const sockaddr *address, socklen_t length, std::string_view request,
          Clock::time_point deadline) {
    const fileio::UniqueFd socket(
        ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return Reply::Unreachable;
    }
    for (;;) {
        if (::connect(socket.get(), address, length) == 0) {
            break;
        }
        if (errno == EINTR) {
            continue;
        }
        if (errno == EINPROGRESS) {
            // A network display: connected when the socket can be written.
            if (!WaitFor(socket.get(), POLLOUT, deadline)) {
                return Reply::Silent;
            }
            int error = 0;
            socklen_t size = sizeof error;
            if (::getsockopt(socket.get(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 ||
                error != 0) {
                return Reply::Unreachable;
            }
            break;
        }
        if (errno == EAGAIN) {
            // A local server whose queue of connections is full takes none: again, in a moment.
            if (MillisecondsTo(deadline) == 0) {
                return Reply::Silent;
            }
            ::usleep(10000);
            continue;
        }
        return Reply::Unreachable;
    }
    while (!request.empty()) {
        const ssize_t sent = ::send(socket.get(), request.data(), request.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            request.remove_prefix(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EAGAIN) {
            if (!WaitFor(socket.get(), POLLOUT, deadline)) {
                return Reply::Silent;
            }
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else {
            return Reply::Answered; // it closed the connection: the toolkit will say so
        }
    }
    return WaitFor(socket.get(), POLLIN, deadline) ? Reply::Answered : Reply::Silent;
}

Reply AskLocal(const std::string &path, bool abstract, std::string_view request,
               Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof address.sun_path) {
        return Reply::Unreachable;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return Ask(reinterpret_cast<const sockaddr *>(&address), length, request, deadline);
}

// The connection setup of the X protocol, of a version no server speaks, which each answers
// at once with its refusal. A setup it took would count as a client of its own, and a server
// that resets when its last client leaves would reset under the toolkit's own connection.
constexpr char XSetup[12] = {'l', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The X display named as the X library reads the name: [protocol/][host]:number[.screen],
// or the path of a socket.
Reply AskX(const std::string &display, Clock::time_point deadline) {
    const std::string_view setup(XSetup, sizeof XSetup);
    struct stat st{};
    if (!display.empty() && display.front() == '/') {
        const std::string path =
            ::stat(display.c_str(), &st) == 0 ? display : display.substr(0, display.rfind(':'));
        return AskLocal(path, false, setup, deadline);
    }
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return Reply::Unreachable;
    }
    std::string protocol;
    std::string host = display.substr(0, colon);
    if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    if (!host.empty() && host.back() == ':') {
        return Reply::Unreachable; // DECnet, which nothing here speaks
    }
    const std::string digits = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return Reply::Unreachable;
    }
    const int number = std::stoi(digits);
    if (protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"))) {
        // The abstract socket first, as the X library tries them.
        const std::string path = "/tmp/.X11-unix/X" + digits;
        const Reply reply = AskLocal(path, true, setup, deadline);
        return reply != Reply::Unreachable ? reply : AskLocal(path, false, setup, deadline);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = protocol == "inet" ? AF_INET : protocol == "inet6" ? AF_INET6 : AF_UNSPEC;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(6000 + number).c_str(), &hints, &found) != 0) {
        return Reply::Unreachable;
    }
    Reply reply = Reply::Unreachable;
    for (const addrinfo *a = found; a != nullptr && reply == Reply::Unreachable; a = a->ai_next) {
        reply = Ask(a->ai_addr, a->ai_addrlen, setup, deadline);
    }
    ::freeaddrinfo(found);
    return reply;
}

// The compositor's socket as the Wayland library finds it, asked with wl_display.sync: the
// display object 1, request 0 of 12 bytes, a new callback object 2.
Reply AskWayland(const std::string &name, Clock::time_point deadline) {
    constexpr char Sync[12] = {1, 0, 0, 0, 0, 0, 12, 0, 2, 0, 0, 0};
    std::string path = name;
    if (path.front() != '/') {
        const QByteArray runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return Reply::Unreachable;
        }
        path = runtime.toStdString() + "/" + name;
    }
    return AskLocal(path, false, std::string_view(Sync, sizeof Sync), deadline);
}

// The value of an option of the toolkit's ("-display name"), or empty.
QString OptionValue(const QStringList &arguments, const QString &option) {
    for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == option) {
            return arguments[i + 1];
        }
    }
    return {};
}

QString NoAnswerMessage(const QString &display) {
    return QStringLiteral("morix: displej „%1“ neodpovídá").arg(display) + NeedsSession;
}

// What the toolkit said while the guard was on, for when it turns out to have started.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

// The platforms whose plugin the toolkit said it could not find, none of them when it found
// one that then failed: then the plugin is there and its display could not be opened.
QStringList MissingPlugins() {
    const QString missing = QStringLiteral("Could not find the Qt platform plugin \"");
    QStringList names;
    const std::lock_guard lock(heldLock);
    for (const HeldMessage &message : held) {
        if (message.text.contains(QLatin1String("Could not load the Qt platform plugin"))) {
            return {};
        }
        if (const qsizetype at = message.text.indexOf(missing); at >= 0) {
            const qsizetype from = at + missing.size();
            names << QStringLiteral("„%1“").arg(
                message.text.mid(from, message.text.indexOf(QLatin1Char('"'), from) - from));
        }
    }
    return names;
}

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    // The toolkit's last word when no platform could start; any other fatal error stays its own.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        const QStringList missing = MissingPlugins();
        const QString message =
            missing.isEmpty()
                ? UnopenedDisplayMessage()
                : QStringLiteral("morix: zásuvný modul platformy Qt %1 nebyl nalezen; bez něj "
                                 "hra nemůže otevřít okno.\n")
                      .arg(missing.join(QStringLiteral(" ani ")));
        std::fputs(message.toUtf8().constData(), stderr);
        std::fflush(stderr);
        // Nothing is cleaned up: the toolkit is half started and helper threads may run.
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        previous(type, context, text);
        return;
    }
    const std::lock_guard lock(heldLock);
    held.push_back({type, context.category ? context.category : "", text});
}

} // namespace

std::optional<QString> MissingDisplayMessage(const QStringList &arguments) {
    const QStringList platforms = RequestedPlatforms(arguments);
    for (const QString &platform : platforms) {
        if (!NeedsDisplayServer(platform)) {
            return std::nullopt;
        }
    }
    if (!Variable("DISPLAY").isEmpty() || !Variable("WAYLAND_DISPLAY").isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("morix: chybí displej (není nastavena proměnná DISPLAY ani "
                          "WAYLAND_DISPLAY)") +
           NeedsSession;
}

std::optional<QString> SilentDisplayMessage(const QStringList &arguments,
                                            std::chrono::milliseconds patience) {
    QStringList platforms = RequestedPlatforms(arguments);
    if (platforms.isEmpty()) {
        // The toolkit's default: Wayland in a Wayland session but GNOME's, else X.
        platforms = {QStringLiteral("xcb")};
        const bool gnome = Variable("XDG_CURRENT_DESKTOP").toLower().contains("gnome") ||
                           Variable("XDG_SESSION_DESKTOP").toLower().contains("gnome");
        if (Variable("XDG_SESSION_TYPE") == "wayland" && !gnome) {
            platforms.prepend(QStringLiteral("wayland"));
        }
    }
    for (const QString &platform : platforms) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
        const Clock::time_point deadline = Clock::now() + patience;
        QString display;
        Reply reply = Reply::Unreachable;
        if (name == QLatin1String("xcb")) {
            display = OptionValue(arguments, QStringLiteral("-display"));
            if (display.isEmpty()) {
                display = QString::fromLocal8Bit(Variable("DISPLAY"));
            }
            reply = display.isEmpty() ? Reply::Unreachable
                                      : AskX(display.toLocal8Bit().toStdString(), deadline);
        } else if (name.startsWith(QLatin1String("wayland"))) {
            if (!Variable("WAYLAND_SOCKET").isEmpty()) {
                return std::nullopt; // a connection handed over already, the toolkit's own
            }
            display = QString::fromLocal8Bit(Variable("WAYLAND_DISPLAY"));
            if (display.isEmpty()) {
                display = QStringLiteral("wayland-0");
            }
            reply = AskWayland(display.toLocal8Bit().toStdString(), deadline);
        } else {
            return std::nullopt; // a platform of no display server starts without one
        }
        if (reply == Reply::Answered) {
            return std::nullopt;
        }
        if (reply == Reply::Silent) {
            return NoAnswerMessage(display);
        }
    }
    return std::nullopt;
}

QString UnopenedDisplayMessage() {
    QStringList named;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const QByteArray value = Variable(name);
        if (!value.isEmpty()) {
            named << QStringLiteral("„%1“").arg(QString::fromLocal8Bit(value));
        }
    }
    if (named.isEmpty()) {
        return QStringLiteral("morix: displej nelze otevřít") + NeedsSession;
    }
    return QStringLiteral("morix: displej %1 nelze otevřít")
               .arg(named.join(QStringLiteral(" ani "))) +
           NeedsSession;
}

DisplayFailureGuard::DisplayFailureGuard() {
    previous = qInstallMessageHandler(Hold);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldLock);
        messages.swap(held);
    }
    for (const HeldMessage &message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        previous(message.type, context, message.text);
    }
}
