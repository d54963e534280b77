#include "application.h"

#include "errorhandler.h"
#include "windowsystem.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <cstdio>
#include <exception>

void UseProgramLocale() {
    QLocale::setDefault(QLocale(QLocale::Czech, QLocale::Czechia));
}

QTranslator *InstallToolkitTranslation(QCoreApplication &application, const QString &folder) {
    auto *translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_cs"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

QString ToolkitTranslationsFolder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv), oneSizeWindows_(RunningWindowSystem()) {}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        bool handled = false;
        {
            const OneSizeWindows::Call call(oneSizeWindows_, *receiver, *event);
            handled = QApplication::notify(receiver, event);
        }
        // Every window of the program, the toolkit's own boxes included, is shown through
        // here, after its own handler has given it its size.
        if (event->type() == QEvent::Show && receiver->isWidgetType()) {
            oneSizeWindows_.Shown(*static_cast<QWidget *>(receiver));
        }
        return handled;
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
