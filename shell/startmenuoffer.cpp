#include "startmenuoffer.h"

#include "startmenu.h"

#include "platform/prompter.h"

#include <filesystem>
#include <system_error>

namespace {

bool IsSetupCommandLine(const QStringList &arguments) {
    return arguments.size() == 1 && arguments.front() == QStringLiteral("-setup");
}

bool IsRegularFile(const std::string &path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

void RunStartMenuOffer(const QStringList &arguments, Prompter &prompter,
                       const std::string &executablePath, const std::string &programDir) noexcept {
    try {
        if (!IsSetupCommandLine(arguments)) {
            return;
        }
        prompter.MessageBeep(MB_ICONQUESTION);
        const ModalResult answer =
            prompter.MessageDlg(QStringLiteral("Chceš vytvořit zástupce v nabidce Start?"),
                                MsgDlgType::mtInformation, {MsgDlgBtn::mbYes, MsgDlgBtn::mbNo});
        if (answer != ModalResult::mrYes) {
            return;
        }
        AddStartMenuGroup("Morix", "Morix", executablePath, StartMenuItemKind::Program);
        const std::string helpFile = programDir + "/morix.hlp";
        if (IsRegularFile(helpFile)) {
            AddStartMenuGroup("Morix", "Nápověda", helpFile, StartMenuItemKind::Document);
        }
    } catch (...) {
        // Start-up goes on whatever became of the offer.
    }
}
