#include "displaycheck.h"

#include "commandline.h"
#include "storage/uniquefd.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWindow>
#include <QtGlobal>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <netdb.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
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
    QString requested =
        ToolkitOptionValue(arguments, QStringLiteral("-platform")).value_or(QString());
    if (requested.isEmpty()) {
        requested = QString::fromLocal8Bit(Variable("QT_QPA_PLATFORM"));
    }
    return requested.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// The X display that the toolkit's X platform opens: the -display option, else DISPLAY.
QString XDisplayName(const QStringList &arguments) {
    return ToolkitOptionValue(arguments, QStringLiteral("-display"))
        .value_or(QString::fromLocal8Bit(Variable("DISPLAY")));
}

// ---- The display that the toolkit will open ----

// An X display as the X library reads its name ([protocol/][host]:number[.screen], or the
// path of a socket), or a Wayland compositor's socket.
struct Candidate {
    bool Wayland = false;
    QString Name;
};

// The displays of the platforms that the toolkit would try, in its order, up to the first
// platform that needs no display server (which starts without one). X with no display
// named is left out: the toolkit fails it at once and goes on to the next.
std::vector<Candidate> Candidates(const QStringList &arguments) {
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
    std::vector<Candidate> candidates;
    for (const QString &platform : platforms) {
        const QString name = platform.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name == QLatin1String("xcb")) {
            const QString display = XDisplayName(arguments);
            if (!display.isEmpty()) {
                candidates.push_back({false, display});
            }
        } else if (name.startsWith(QLatin1String("wayland"))) {
            const QString display = QString::fromLocal8Bit(Variable("WAYLAND_DISPLAY"));
            candidates.push_back({true, display.isEmpty() ? QStringLiteral("wayland-0") : display});
        } else {
            break;
        }
    }
    return candidates;
}

// Whether a socket at address takes a connection: connected, or still connecting (a network
// display that has not answered yet, a local one whose queue is full), where the toolkit
// would wait. Nothing is sent, so a display server never counts it as a client.
bool TakesConnection(const sockaddr *address, socklen_t length) {
    const fileio::UniqueFd socket(
        ::socket(address->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.valid()) {
        return false;
    }
    int result = 0;
    do {
        result = ::connect(socket.get(), address, length);
    } while (result != 0 && errno == EINTR);
    return result == 0 || errno == EINPROGRESS || errno == EAGAIN;
}

bool LocalTakesConnection(const std::string &path, bool abstract) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0;
    if (path.empty() || path.size() + offset >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path + offset, path.data(), path.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                               path.size() + (abstract ? 0 : 1));
    return TakesConnection(reinterpret_cast<const sockaddr *>(&address), length);
}

bool XTakesConnection(const std::string &display) {
    struct stat st{};
    if (!display.empty() && display.front() == '/') {
        const std::string path =
            ::stat(display.c_str(), &st) == 0 ? display : display.substr(0, display.rfind(':'));
        return LocalTakesConnection(path, false);
    }
    const std::size_t colon = display.rfind(':');
    if (colon == std::string::npos) {
        return false;
    }
    std::string protocol;
    std::string host = display.substr(0, colon);
    if (const std::size_t slash = host.find('/'); slash != std::string::npos) {
        protocol = host.substr(0, slash);
        host = host.substr(slash + 1);
    }
    if (!host.empty() && host.back() == ':') {
        return false; // DECnet, which nothing here speaks
    }
    const std::string digits = display.substr(colon + 1, display.find('.', colon) - colon - 1);
    if (digits.empty() || digits.size() > 5 ||
        digits.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    if (protocol == "unix" || (protocol.empty() && (host.empty() || host == "unix"))) {
        // The abstract socket first, as the X library tries them.
        const std::string path = "/tmp/.X11-unix/X" + digits;
        return LocalTakesConnection(path, true) || LocalTakesConnection(path, false);
    }
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_family = protocol == "inet" ? AF_INET : protocol == "inet6" ? AF_INET6 : AF_UNSPEC;
    addrinfo *found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(6000 + std::stoi(digits)).c_str(), &hints,
                      &found) != 0) {
        return false;
    }
    bool taken = false;
    for (const addrinfo *a = found; a != nullptr && !taken; a = a->ai_next) {
        taken = TakesConnection(a->ai_addr, a->ai_addrlen);
    }
    ::freeaddrinfo(found);
    return taken;
}

// The compositor's socket as the Wayland library finds it; a connection handed over in
// WAYLAND_SOCKET is had already.
bool WaylandTakesConnection(const std::string &name) {
    if (!Variable("WAYLAND_SOCKET").isEmpty()) {
        return true;
    }
    std::string path = name;
    if (path.front() != '/') {
        const QByteArray runtime = Variable("XDG_RUNTIME_DIR");
        if (runtime.isEmpty()) {
            return false;
        }
        path = runtime.toStdString() + "/" + name;
    }
    return LocalTakesConnection(path, false);
}

// The one of candidates that the toolkit will be waiting for: it goes on to the next
// platform when a display cannot be reached at all, and waits on the first that takes the
// connection. A single one is not asked.
QString Awaited(const std::vector<Candidate> &candidates) {
    if (candidates.size() > 1) {
        for (const Candidate &candidate : candidates) {
            const std::string name = candidate.Name.toLocal8Bit().toStdString();
            if (candidate.Wayland ? WaylandTakesConnection(name) : XTakesConnection(name)) {
                return candidate.Name;
            }
        }
    }
    return candidates.front().Name;
}

QString NoAnswerMessage(const QString &display) {
    return QStringLiteral("morix: displej „%1“ neodpovídá").arg(display) + NeedsSession;
}

// The program's last word about its display is said once: by the watch when the display
// keeps it waiting too long, or by the guard when the toolkit gives up on it, whichever
// comes first.
std::atomic<bool> lastWordSaid{false};

// ---- What the toolkit said while the guard was on ----

// Kept for when it turns out to have started.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;
QString unopened; // the guard's message for a display that could not be opened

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
        if (!lastWordSaid.exchange(true)) {
            const QStringList missing = MissingPlugins();
            const QString message =
                missing.isEmpty()
                    ? unopened
                    : QStringLiteral("morix: zásuvný modul platformy Qt %1 nebyl nalezen; bez "
                                     "něj hra nemůže otevřít okno.\n")
                          .arg(missing.join(QStringLiteral(" ani ")));
            std::fputs(message.toUtf8().constData(), stderr);
            std::fflush(stderr);
        }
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

// Writes all of text to stderr by the system call alone: the watch speaks while the toolkit
// may hold any lock of its own or of the C library's.
void WriteToStderr(const std::string &text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        done += static_cast<std::size_t>(n);
    }
}

} // namespace

// ---- The watch ----

// The watch's thread waits for the first window or the end of the patience, whichever
// comes first. The GUI thread only ever holds the lock for a moment, so the thread can always
// say its word at once.
struct DisplayWatch::Watch {
    std::mutex lock;
    std::condition_variable ended;
    bool over = false;
    std::string message; // what the player is told, in UTF-8
    std::thread thread;

    ~Watch() { End(); }
    void End() {
        {
            const std::lock_guard held(lock);
            over = true;
        }
        ended.notify_all();
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) {
            thread.join();
        }
    }
};

namespace {

// Ends the watch at the first expose event of any window of the program: the display has
// answered every round trip up to it, and the player sees the program.
class FirstWindowWatcher : public QObject {
public:
    FirstWindowWatcher(std::shared_ptr<DisplayWatch::Watch> watch, QObject *parent)
        : QObject(parent), watch_(std::move(watch)) {}

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Expose && watched->isWindowType() &&
            static_cast<QWindow *>(watched)->isExposed()) {
            watch_->End();
            QCoreApplication::instance()->removeEventFilter(this);
        }
        return false;
    }

private:
    std::shared_ptr<DisplayWatch::Watch> watch_;
};

} // namespace

DisplayWatch::DisplayWatch(const QStringList &arguments, std::chrono::milliseconds patience) {
    const std::vector<Candidate> candidates = Candidates(arguments);
    if (candidates.empty()) {
        return;
    }
    watch_ = std::make_shared<Watch>();
    // Named after the first of the displays until it is known which one the toolkit waits
    // for: finding that out may itself take a while (the name of a network display looked up).
    watch_->message = NoAnswerMessage(candidates.front().Name).toUtf8().toStdString();
    const auto deadline = std::chrono::steady_clock::now() + patience;
    watch_->thread = std::thread([watch = watch_.get(), deadline] {
        std::unique_lock held(watch->lock);
        if (watch->ended.wait_until(held, deadline, [watch] { return watch->over; })) {
            return;
        }
        if (!lastWordSaid.exchange(true)) {
            WriteToStderr(watch->message);
            ::_exit(1);
        }
    });
    if (candidates.size() > 1) {
        const std::string message = NoAnswerMessage(Awaited(candidates)).toUtf8().toStdString();
        const std::lock_guard held(watch_->lock);
        watch_->message = message;
    }
}

DisplayWatch::~DisplayWatch() {
    if (watch_) {
        watch_->End();
    }
}

bool DisplayWatch::Watching() const {
    if (!watch_) {
        return false;
    }
    const std::lock_guard held(watch_->lock);
    return !watch_->over;
}

void DisplayWatch::EndAtFirstWindow() {
    if (watch_ && QCoreApplication::instance() != nullptr) {
        // A child of the application object, which takes it away; the state lives on in
        // whichever of the two goes last.
        QCoreApplication::instance()->installEventFilter(
            new FirstWindowWatcher(watch_, QCoreApplication::instance()));
    }
}

std::optional<QString> AwaitedDisplay(const QStringList &arguments) {
    const std::vector<Candidate> candidates = Candidates(arguments);
    if (candidates.empty()) {
        return std::nullopt;
    }
    return Awaited(candidates);
}

std::optional<QString> MissingDisplayMessage(const QStringList &arguments) {
    const QStringList platforms = RequestedPlatforms(arguments);
    for (const QString &platform : platforms) {
        if (!NeedsDisplayServer(platform)) {
            return std::nullopt;
        }
    }
    // A -display option names X's display as DISPLAY does.
    if (!XDisplayName(arguments).isEmpty() || !Variable("WAYLAND_DISPLAY").isEmpty()) {
        return std::nullopt;
    }
    return QStringLiteral("morix: chybí displej (není nastavena proměnná DISPLAY ani "
                          "WAYLAND_DISPLAY)") +
           NeedsSession;
}

QString UnopenedDisplayMessage(const QStringList &arguments) {
    QStringList named;
    for (const QString &value :
         {XDisplayName(arguments), QString::fromLocal8Bit(Variable("WAYLAND_DISPLAY"))}) {
        if (!value.isEmpty()) {
            named << QStringLiteral("„%1“").arg(value);
        }
    }
    if (named.isEmpty()) {
        return QStringLiteral("morix: displej nelze otevřít") + NeedsSession;
    }
    return QStringLiteral("morix: displej %1 nelze otevřít")
               .arg(named.join(QStringLiteral(" ani "))) +
           NeedsSession;
}

DisplayFailureGuard::DisplayFailureGuard(const QStringList &arguments) {
    unopened = UnopenedDisplayMessage(arguments);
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
