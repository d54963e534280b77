#pragma once

#include <QString>

#include <string>

// Where the open and save dialogs start: the program's folder while the player can save
// there and it is not a package's, else the player's documents folder (the XDG one, else home).
// Without $HOME, the home folder that the password database gives.
//
// The toolkit's dialogs name every folder by text, and a folder whose name is not UTF-8 has
// no such name: decoded and encoded again it is another folder, which does not exist, and the
// dialog would open on the list of drives, its default name meaning the working folder. Such
// a program folder is held open while the dialog runs and given to it by the name that the
// system has for the open folder (/proc/self/fd/N, which the dialog's folder field shows):
// under it the dialog lists the folder's files, and a name chosen there becomes a path in the
// folder by its own bytes again.
class DialogFolder {
public:
    DialogFolder();
    ~DialogFolder();
    DialogFolder(const DialogFolder &) = delete;
    DialogFolder &operator=(const DialogFolder &) = delete;

    // The folder as the dialog is given it.
    const QString &Text() const { return text_; }
    // The bytes of the path that the dialog's answer names, the folder's own where the answer
    // lies in the folder given by its stand-in name.
    std::string PathOf(const QString &chosen) const;

private:
    QString text_;
    std::string bytes_; // the folder's own name, while it is held under a stand-in
    int held_ = -1;
};
