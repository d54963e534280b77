#pragma once

#include <QIcon>
#include <QImage>

// MAINICON, the program's 32 x 32 icon: a red game piece on a transparent background.
QImage MainIconImage();
QIcon MainIcon();
