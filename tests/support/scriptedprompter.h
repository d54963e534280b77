#pragma once

#include "platform/prompter.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <utility>
#include <vector>

// A prompter for tests: answers from queues filled beforehand and keeps a record of every
// beep, box and dialog in the order they came.
class ScriptedPrompter final : public Prompter {
public:
    struct Box {
        QString Text;
        MsgDlgType Type;
        MsgDlgButtons Buttons;
    };
    enum class DialogKind { Open, Save };
    struct Dialog {
        DialogKind Kind;
        FileDialogOptions Options;
        QStringList StartFolderFiles; // what the dialog found in its start folder, as it opened
    };
    struct ErrorBox {
        QString Caption;
        QString Text;
    };
    // Everything in the order it happened, for tests that check a sequence.
    enum class EventKind { Beep, Box, Dialog, ErrorBox };

    void QueueAnswer(ModalResult answer) { answers_.push_back(answer); }
    // nullopt: the player cancels the dialog.
    void QueueFile(const std::optional<QString> &path) {
        files_.push_back({path.has_value(), path.value_or(QString()), false});
    }
    // The player takes name in the folder the dialog starts in, whatever the dialog is given
    // for it.
    void QueueFileInStartFolder(const QString &name) { files_.push_back({true, name, true}); }

    void MessageBeep(unsigned type) override;
    ModalResult MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons) override;
    std::optional<QString> ExecuteOpenDialog(const FileDialogOptions &options) override;
    std::optional<QString> ExecuteSaveDialog(const FileDialogOptions &options) override;
    void ShowErrorBox(const QString &caption, const QString &text) override;

    const std::vector<unsigned> &Beeps() const { return beeps_; }
    const std::vector<Box> &Boxes() const { return boxes_; }
    const std::vector<Dialog> &Dialogs() const { return dialogs_; }
    const std::vector<ErrorBox> &ErrorBoxes() const { return errors_; }
    const std::vector<EventKind> &Events() const { return events_; }
    // Boxes and dialogs that found no queued answer (a box with only OK needs none).
    int Unanswered() const { return unanswered_; }
    bool AllAnswersUsed() const { return answers_.empty() && files_.empty(); }
    void Clear();

private:
    std::optional<QString> NextFile(DialogKind kind, const FileDialogOptions &options);

    std::deque<ModalResult> answers_;
    struct QueuedFile {
        bool Chosen;
        QString Path;
        bool InStartFolder; // Path is a name in the dialog's start folder
    };
    std::deque<QueuedFile> files_;
    std::vector<unsigned> beeps_;
    std::vector<Box> boxes_;
    std::vector<Dialog> dialogs_;
    std::vector<ErrorBox> errors_;
    std::vector<EventKind> events_;
    int unanswered_ = 0;
};
