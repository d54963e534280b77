#pragma once

#include "applicationinfo.h"
#include "windowsystem.h"

#include <QApplication>
#include <QString>

class Prompter;
class QTranslator;
class QWidget;

// The program's own locale for the toolkit's formatting: Czech, as every text of the program,
// whatever the system's. It decides nothing the program writes: the files hold plain numbers.
void UseProgramLocale();

// The toolkit's own Czech texts (its file dialogs and other standard dialogs), from
// qtbase_cs.qm in folder, installed into the application. Without that file nothing is
// installed, the dialogs stay English and nullptr comes back.
QTranslator *InstallToolkitTranslation(QCoreApplication &application, const QString &folder);
// Where the toolkit keeps its translations.
QString ToolkitTranslationsFolder();

// The name of the program's desktop entry, without ".desktop": the desktops find the entry,
// its icon and its name, by the id each window gives.
QString DesktopEntryId();

// Every window of the program names the desktop entry: its app id on Wayland, and on X11
// the class of WM_CLASS (with the program's name as its instance). The application's own
// name stays the program's, as a screen reader calls it. Called once the toolkit runs and
// before its first window.
void NameWindowsAfterDesktopEntry();

// A tooltip window shows the cursor of the widget it tells of. The toolkit gives every
// window it shows its own cursor, the arrow for a tooltip; a Wayland compositor has one
// cursor for all the program's windows, so the arrow would replace the painting cursor over
// the board while the board's tip shows. X11 gives each window a cursor of its own, which
// then shows only over the tip. Called as the tip is shown.
void ShowWidgetsCursorOverItsTip(QWidget &tip);

// The application object: an error that escapes any event handler is shown by the default
// error handler instead of ending the program. Its windows name the desktop entry; each
// window it shows opens on the screens (FitOnScreensAsShown), and each tooltip with its
// control's cursor.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);

    // The boxes of the error handler go here; without one the error is written to stderr.
    void SetPrompter(Prompter *prompter) { prompter_ = prompter; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Prompter *prompter_ = nullptr;
    // The windows that cannot change their size, where the window system may give them one.
    OneSizeWindows oneSizeWindows_;
};
