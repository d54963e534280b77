#pragma once

#include <QFlags>
#include <QString>

#include <optional>

// The kinds of the class library's standard message box; each brings its caption and icon.
enum class MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation };

enum class MsgDlgBtn { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4 };

// The buttons a box offers, shown in the class library's fixed order (Yes, No, OK).
using MsgDlgButtons = QFlags<MsgDlgBtn>;
Q_DECLARE_OPERATORS_FOR_FLAGS(MsgDlgButtons)

// What a modal box ended with.
enum class ModalResult { mrNone, mrOK, mrYes, mrNo };

// The system sounds that precede the program's messages, under the names and values of the
// sound API the game was first written for.
inline constexpr unsigned MB_OK = 0x00;
inline constexpr unsigned MB_ICONQUESTION = 0x20;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

// One file dialog's settings: the window's open and save dialogs fill these in.
struct FileDialogOptions {
    QString Name; // the dialog's objectName, e.g. "OpenDialog1"
    QString Title;
    QString FilterName;    // "MORIX - hra"
    QString FilterPattern; // "*.mx"
    QString FileType;      // what the file list calls the files of the filter: "Uložená hra MORIX"
    QString DefaultExt;    // appended to a name typed without an extension
    QString FileName;      // the proposed name
    QString InitialDir;
    bool FileMustExist = false;   // open: only an existing file can be chosen
    bool OverwritePrompt = false; // save: ask before replacing a file

    friend bool operator==(const FileDialogOptions &, const FileDialogOptions &) = default;
};

// Every question, beep and file dialog the program puts to the player goes through here,
// so tests can answer from a script and read back what was asked.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual void MessageBeep(unsigned type) = 0;
    virtual ModalResult MessageDlg(const QString &text, MsgDlgType type, MsgDlgButtons buttons) = 0;
    // The chosen file's full path; nullopt when the player cancelled.
    virtual std::optional<QString> ExecuteOpenDialog(const FileDialogOptions &options) = 0;
    virtual std::optional<QString> ExecuteSaveDialog(const FileDialogOptions &options) = 0;
    // The default error handler's box: the caption is the application title, one OK button.
    virtual void ShowErrorBox(const QString &caption, const QString &text) = 0;
};
