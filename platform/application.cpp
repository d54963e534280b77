#include "application.h"

#include "errorhandler.h"
#include "screenplace.h"
#include "windowsystem.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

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

QString DesktopEntryId() {
    return QStringLiteral(MORIX_APP_ID);
}

void NameWindowsAfterDesktopEntry() {
    // The Wayland plugin gives every window this as its app id; the X11 plugin of newer
    // toolkits also writes it into the properties that KDE and GNOME read.
    QGuiApplication::setDesktopFileName(DesktopEntryId());
    // The X11 plugin writes into every window's WM_CLASS the class it takes from the
    // application's name as it makes its first window, and keeps it. The name itself is what
    // a screen reader calls the program, so it is the entry's only while that first window,
    // one that is never shown, is made.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        QCoreApplication::setApplicationName(DesktopEntryId());
        {
            QWindow first;
            first.create();
        }
        QCoreApplication::setApplicationName(QString()); // the program's own name again
    }
}

void ShowWidgetsCursorOverItsTip(QWidget &tip) {
    if (tip.windowType() == Qt::ToolTip && tip.parentWidget() != nullptr) {
        tip.setCursor(tip.parentWidget()->cursor());
    }
}

TApplication::TApplication(int &argc, char **argv)
    : QApplication(argc, argv), oneSizeWindows_(RunningWindowSystem()) {
    NameWindowsAfterDesktopEntry();
}

bool TApplication::notify(QObject *receiver, QEvent *event) {
    try {
        // Every window of the program, the toolkit's own boxes and tooltips included, is shown
        // through here, after its own handler has given it its size and before the window
        // system sees it; and is moved and activated through here as the window manager
        // frames it. A handler may have deleted its widget by the time it returns.
        const QEvent::Type type = event->type();
        QWidget *const asWidget =
            receiver->isWidgetType() ? static_cast<QWidget *>(receiver) : nullptr;
        const bool placing =
            (type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move ||
             type == QEvent::Resize || type == QEvent::WindowActivate) &&
            asWidget != nullptr && asWidget->isWindow();
        const QPointer<QWidget> widget(placing || type == QEvent::Show ? asWidget : nullptr);
        bool handled = false;
        {
            const OneSizeWindows::Call call(oneSizeWindows_, *receiver, *event);
            handled = QApplication::notify(receiver, event);
        }
        if (widget != nullptr) {
            if (placing) {
                if (type == QEvent::Show) {
                    ShowWidgetsCursorOverItsTip(*widget);
                }
                FitOnScreensAsShown(*widget, *event);
            }
            if (type == QEvent::Show) {
                oneSizeWindows_.Shown(*widget);
            }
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
