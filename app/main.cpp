#include "app/buswarmup.h"
#include "app/commandline.h"
#include "app/displaycheck.h"
#include "app/fontwarmup.h"
#include "app/programstyle.h"
#include "app/screenreader.h"
#include "app/zakl_okno.h"
#include "platform/application.h"
#include "platform/charactertype.h"
#include "platform/errorhandler.h"
#include "platform/helpviewer.h"
#include "platform/qtprompter.h"
#include "resources/icon/mainicon.h"
#include "storage/fileio.h"
#include "util/programdir.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

namespace {

// What the program must find free before the toolkit starts: its own start, and room for
// the windows and files of a game.
constexpr int StartDescriptors = 10;

void Print(std::FILE *stream, const QString &text) {
    std::fputs(text.toUtf8().constData(), stream);
}

// The answers that need no window, and so no display: they are given before the toolkit
// starts. nullopt when the program goes on to its window.
std::optional<int> AnswerWithoutWindow(const CommandLine &line) {
    switch (line.Mode) {
    case StartMode::PrintUsage:
        Print(stdout, UsageText());
        return 0;
    case StartMode::PrintVersion: {
        // The same information the about box reads from the program's own file.
        const QString version = VersionText(ProgramPath());
        if (version.isEmpty()) {
            Print(stderr, QStringLiteral("morix: soubor programu nemá údaje o verzi\n"));
            return 1;
        }
        Print(stdout, version);
        return 0;
    }
    case StartMode::Refused:
        Print(stderr, QStringLiteral("morix: nerozumím argumentu „%1“\n").arg(line.Problem));
        Print(stderr, UsageText());
        return 2;
    case StartMode::Play:
    case StartMode::HelpOnly:
        break;
    }
    return std::nullopt;
}

// Ends the program once its windows are closed and everything it writes is written. On
// Wayland the toolkit's own teardown is left out: the toolkit (6.4) stops its two reader
// threads of the Wayland connection one after the other, and when events come in while it
// does (a frame callback, the compositor's answers to the closed windows), the first can end
// with a read it had begun still pending; the second then waits for that read for ever, and
// the program never ends after its last window closed. Nothing of the program's is left to
// do at that point; the compositor takes back what the connection held once it closes.
int EndProgram(int result) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        std::fflush(nullptr);
        std::_Exit(result);
    }
    return result;
}

} // namespace

int main(int argc, char **argv) {
#ifdef MORIX_PACKAGED
    MarkProgramDirAsPackaged();
#endif
    // Before any thread starts and before the toolkit reads the locale.
    fileio::ReportFileSizeLimitAsError();
    UseUtf8CharacterType();
    UseProgramLocale();

    // The command line as it was given, before the toolkit takes its own options out of it.
    const QStringList arguments = ArgumentsOf(argc, argv);
    const CommandLine line = ParseCommandLine(argc, argv);
    if (const std::optional<int> answered = AnswerWithoutWindow(line)) {
        return *answered;
    }
    if (const std::optional<QString> missing = MissingDisplayMessage(arguments)) {
        Print(stderr, *missing);
        return 1;
    }
    // The toolkit takes about five descriptors as it starts and one more for a moment at
    // every new window; with none left it stalls or ends the program. Too low a limit is
    // said now, before a game could be lost.
    if (fileio::FreeDescriptors(StartDescriptors) < StartDescriptors) {
        Print(stderr, QStringLiteral("morix: limit otevřených souborů je příliš nízký; hra "
                                     "potřebuje nejméně %1 volných.\n")
                          .arg(StartDescriptors));
        return 1;
    }

    FontWarmUp fonts;
    // The toolkit would wait for ever for a display that stops answering, at any step from
    // its connection to the first window; the watch tells the player instead.
    DisplayWatch displayWatch(arguments);
    std::optional<DisplayFailureGuard> displayGuard(std::in_place, arguments);
    TApplication application(argc, argv);
    displayGuard.reset();
    displayWatch.EndAtFirstWindow();
    BusWarmUp bus;
    fonts.Join();
    UseProgramLook();
    InstallToolkitTranslation(application, ToolkitTranslationsFolder());
    SetApplicationTitle(QStringLiteral("MORIX-Kamelindor"));
    SetApplicationHelpFile(ProgramDir() + "/morix.hlp");
    QApplication::setWindowIcon(MainIcon());
    InstallScreenReaderSupport();

    if (line.Mode == StartMode::HelpOnly) {
        // The program's own help window and nothing else; closing it ends the program.
        int result = EXIT_FAILURE;
        {
            HelpViewer help;
            help.ShowContents(ApplicationHelpFile());
            result = QApplication::exec();
        }
        return EndProgram(result);
    }

    QtPrompter prompter;
    application.SetPrompter(&prompter);
    int result = EXIT_FAILURE;
    // The window shows what fails while it is created and goes on with the defaults; an
    // error that still escapes it ends the program cleanly, after the player has seen it.
    if (std::optional<TForm1> form;
        RunGuarded(prompter, [&] { form.emplace(prompter, arguments); })) {
        form->show();
        // The boxes and file dialogs belong to the window from now on.
        prompter.SetOwner(&*form);
        // The bridge has had the connection by now; the thread is done or nearly.
        bus.Join();
        if (!line.GameFileBytes.empty()) {
            // Once the fresh game is on the screen, so that an error box has it behind it.
            std::error_code unknown;
            std::filesystem::path path = std::filesystem::absolute(line.GameFileBytes, unknown);
            if (unknown) {
                path = line.GameFileBytes; // no working folder: the name as it was given
            }
            TForm1 *window = &*form;
            QTimer::singleShot(0, window,
                               [window, bytes = path.string()] { window->OpenGameFile(bytes); });
        }
        result = QApplication::exec();
        prompter.SetOwner(nullptr);
    }
    application.SetPrompter(nullptr);
    return EndProgram(result);
}
