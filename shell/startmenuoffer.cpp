#include "startmenuoffer.h"

#include "startmenu.h"

#include "platform/prompter.h"

#include <filesystem>
#include <system_error>
#include <vector>

namespace {

bool IsSetupCommandLine(const QStringList &arguments) {
    return arguments.size() == 1 && arguments.front() == QStringLiteral("-setup");
}

bool IsRegularFile(const std::string &path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

} // namespace

QString NotRepresentableText() {
    return QStringLiteral(
        "Zástupci v nabídce Start nebyli vytvořeni: cesta k programu není platný text UTF-8.");
}

QString NoHomeText() {
    return QStringLiteral(
        "Zástupci v nabídce Start nebyli vytvořeni: domovská složka uživatele není známa.");
}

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
        std::vector<StartMenuItem> items{{"Morix", executablePath, StartMenuItemKind::Program}};
        if (IsRegularFile(programDir + "/morix.hlp")) {
            items.push_back({"Nápověda", executablePath, StartMenuItemKind::HelpViewer});
        }
        // Both items or neither. The player is told what he can mend: a path that no desktop
        // entry can hold (by renaming the folder), or a session with no home to put the
        // menu in (by giving it HOME).
        const StartMenuResult result = AddStartMenuGroup("Morix", items);
        if (result == StartMenuResult::NotRepresentable || result == StartMenuResult::NoHome) {
            prompter.MessageBeep(MB_ICONWARNING);
            prompter.MessageDlg(result == StartMenuResult::NoHome ? NoHomeText()
                                                                  : NotRepresentableText(),
                                MsgDlgType::mtInformation, {MsgDlgBtn::mbOK});
        }
    } catch (...) {
        // Start-up goes on whatever became of the offer.
    }
}
