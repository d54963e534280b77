#pragma once

#include "prompter.h"

class QFont;
class QWidget;

// The player's side of the prompter: the class library's standard boxes and file dialogs,
// built from Qt widgets, modal over the active window.
class QtPrompter final : public Prompter {
public:
    void MessageBeep(unsigned type) override;
    ModalResult MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override;
    std::optional<QString> ExecuteOpenDialog(const FileDialogOptions &options) override;
    std::optional<QString> ExecuteSaveDialog(const FileDialogOptions &options) override;
    void ShowErrorBox(const QString &caption, const QString &text) override;
};

// The caption the class library gives each kind of box ("Information", "Confirm", ...).
QString MsgDlgCaption(MsgDlgType type);

// The least width of a message box whose title bar shows the whole caption beside the window
// manager's icon and buttons.
int MessageBoxTitleWidth(const QString &caption, const QFont &font);
