#include "application.h"

#include "errorhandler.h"

#include <cstdio>
#include <exception>

namespace {
QString &TitleStore() {
    static QString title;
    return title;
}
QString &HelpFileStore() {
    static QString path;
    return path;
}
} // namespace

void SetApplicationTitle(const QString &title) {
    TitleStore() = title;
}
QString ApplicationTitle() {
    return TitleStore();
}
void SetApplicationHelpFile(const QString &path) {
    HelpFileStore() = path;
}
QString ApplicationHelpFile() {
    return HelpFileStore();
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        if (prompter_ != nullptr) {
            ShowException(*prompter_, error);
        } else {
            std::fprintf(stderr, "%s\n", ErrorBoxText(error.what()).toLocal8Bit().constData());
        }
        // The event counts as handled: the handler that failed has ended.
        return true;
    }
}
