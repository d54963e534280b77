#include "scriptedprompter.h"

#include <QDir>

void ScriptedPrompter::MessageBeep(unsigned type) {
    beeps_.push_back(type);
    events_.push_back(EventKind::Beep);
}

ModalResult ScriptedPrompter::MessageDlg(const QString &text, MsgDlgType type,
                                         MsgDlgButtons buttons) {
    boxes_.push_back({text, type, buttons});
    events_.push_back(EventKind::Box);
    const bool onlyOk = buttons == MsgDlgButtons{MsgDlgBtn::mbOK};
    if (onlyOk) {
        return ModalResult::mrOK;
    }
    if (answers_.empty()) {
        ++unanswered_;
        return ModalResult::mrNone;
    }
    const ModalResult answer = answers_.front();
    answers_.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompter::NextFile(DialogKind kind,
                                                  const FileDialogOptions &options) {
    dialogs_.push_back({kind, options, QDir(options.InitialDir).entryList(QDir::Files)});
    events_.push_back(EventKind::Dialog);
    if (files_.empty()) {
        ++unanswered_;
        return std::nullopt;
    }
    const QueuedFile file = files_.front();
    files_.pop_front();
    if (!file.Chosen) {
        return std::nullopt;
    }
    return file.InStartFolder ? options.InitialDir + QLatin1Char('/') + file.Path : file.Path;
}

std::optional<QString> ScriptedPrompter::ExecuteOpenDialog(const FileDialogOptions &options) {
    return NextFile(DialogKind::Open, options);
}

std::optional<QString> ScriptedPrompter::ExecuteSaveDialog(const FileDialogOptions &options) {
    return NextFile(DialogKind::Save, options);
}

void ScriptedPrompter::ShowErrorBox(const QString &caption, const QString &text) {
    errors_.push_back({caption, text});
    events_.push_back(EventKind::ErrorBox);
}

void ScriptedPrompter::Clear() {
    answers_.clear();
    files_.clear();
    beeps_.clear();
    boxes_.clear();
    dialogs_.clear();
    errors_.clear();
    events_.clear();
    unanswered_ = 0;
}
