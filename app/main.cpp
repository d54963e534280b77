#include "app/fontwarmup.h"
#include "app/programstyle.h"
#include "app/zakl_okno.h"
#include "platform/application.h"
#include "platform/qtprompter.h"
#include "resources/icon/mainicon.h"
#include "util/programdir.h"

#include <QStringList>

int main(int argc, char **argv) {
    FontWarmUp fonts;
    // The command line as it was given, before the toolkit takes its own options out of it.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << QString::fromLocal8Bit(argv[i]);
    }
    TApplication application(argc, argv);
    fonts.Join();
    UseProgramLook();
    InstallToolkitTranslation(application, ToolkitTranslationsFolder());
    SetApplicationTitle(QStringLiteral("MORIX-Kamelindor"));
    SetApplicationHelpFile(QString::fromStdString(ProgramDir() + "/morix.hlp"));
    QApplication::setWindowIcon(MainIcon());

    QtPrompter prompter;
    application.SetPrompter(&prompter);
    TForm1 form(prompter, arguments);
    form.show();
    const int result = QApplication::exec();
    application.SetPrompter(nullptr);
    return result;
}
