#pragma once

#include <QStringList>

#include <string>

class Prompter;

// The offer of a start-menu group "Morix", made when the program is started with the one
// argument "-setup" (exactly so, letter case included): a question, and on Yes an item
// that runs executablePath and, when programDir holds a regular file morix.hlp, an item
// "Nápověda" that opens it. arguments are the command line without the program's name.
// Always returns normally and reports nothing, whatever fails.
void RunStartMenuOffer(const QStringList &arguments, Prompter &prompter,
                       const std::string &executablePath, const std::string &programDir) noexcept;
