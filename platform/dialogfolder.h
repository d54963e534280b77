#pragma once

#include <QString>

// Where the open and save dialogs start: the program's folder while the player can save
// there and it is not a package's, else the player's documents folder (the XDG one, else home).
// Without $HOME, the home folder that the password database gives.
QString DialogStartFolder();
