#pragma once

#include <QApplication>
#include <QString>

class Prompter;
class QTranslator;

// The application object's title (the taskbar text and the caption of the error boxes)
// and help file, as the start-up sets them.
void SetApplicationTitle(const QString &title);
QString ApplicationTitle();
void SetApplicationHelpFile(const QString &path);
QString ApplicationHelpFile();

// The toolkit's own Czech texts (its file dialogs and other standard dialogs), from
// qtbase_cs.qm in folder, installed into the application. Without that file nothing is
// installed, the dialogs stay English and nullptr comes back.
QTranslator *InstallToolkitTranslation(QCoreApplication &application, const QString &folder);
// Where the toolkit keeps its translations.
QString ToolkitTranslationsFolder();

// The application object: an error that escapes any event handler is shown by the default
// error handler instead of ending the program.
class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int &argc, char **argv);

    // The boxes of the error handler go here; without one the error is written to stderr.
    void SetPrompter(Prompter *prompter) { prompter_ = prompter; }

    bool notify(QObject *receiver, QEvent *event) override;

private:
    Prompter *prompter_ = nullptr;
};
