#pragma once

#include <QString>
#include <QStringList>

#include <string>

class Prompter;

// The offer of a start-menu group "Morix", made when the program is started with the one
// argument "-setup" (exactly so, letter case included): a question, and on Yes an item
// that runs executablePath and, when programDir holds a regular file morix.hlp, an item
// "Nápověda" that runs it with --napoveda, its help window alone; both items or neither.
// arguments are the command line without the program's name. Always returns normally;
// what it reports, in a box saying that neither item was written, is a path that no desktop
// entry can hold and a player without a home.
void RunStartMenuOffer(const QStringList &arguments, Prompter &prompter,
                       const std::string &executablePath, const std::string &programDir) noexcept;

// The texts of those boxes.
QString NotRepresentableText();
QString NoHomeText();
