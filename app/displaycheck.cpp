#include "displaycheck.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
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

// What the toolkit said while the guard was on, for when it turns out to have started.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

std::mutex heldLock;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

void Hold(QtMsgType type, const QMessageLogContext &context, const QString &text) {
    // The toolkit's last word when no platform could start; any other fatal error stays its own.
    if (type == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        std::fputs(UnopenedDisplayMessage().toUtf8().constData(), stderr);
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
