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
        // Both items or neither; a path that no desktop entry can hold is the one failure
        // the player can mend, by renaming the folder, so it is the one told.
        if (AddStartMenuGroup("Morix", items) == StartMenuResult::NotRepresentable) {
            prompter.MessageBeep(MB_ICONWARNING);
            prompter.MessageDlg(NotRepresentableText(), MsgDlgType::mtInformation,
                                {MsgDlgBtn::mbOK});
        }
    } catch (...) {
        // Start-up goes on whatever became of the offer.
    }
}
