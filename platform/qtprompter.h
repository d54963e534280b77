#pragma once

#include "prompter.h"

class QFont;
class QWidget;

// The player's side of the prompter: the class library's standard boxes and file dialogs,
// built from Qt widgets, modal over the dialog that asks or else over the owner, so that a
// window manager or compositor keeps them over it and gives the owner the keyboard back.
class QtPrompter final : public Prompter {
public:
    // The program's main window, once there is one; nullptr before and after it.
    void SetOwner(QWidget *owner) { owner_ = owner; }

    void MessageBeep(unsigned type) override;
    ModalResult MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override;
    std::optional<QString> ExecuteOpenDialog(const FileDialogOptions &options) override;
    std::optional<QString> ExecuteSaveDialog(const FileDialogOptions &options) override;
    void ShowErrorBox(const QString &caption, const QString &text) override;

private:
    QWidget *Parent() const;

    QWidget *owner_ = nullptr;
};

// The caption the class library gives each kind of box ("Information", "Confirm", ...).
QString MsgDlgCaption(MsgDlgType type);

// The least width of a message box whose title bar shows the whole caption beside the window
// manager's icon and buttons.
int MessageBoxTitleWidth(const QString &caption, const QFont &font);
