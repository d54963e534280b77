#pragma once

#include <QIcon>
#include <QImage>

// MAINICON, the program's 32 x 32 icon: a red game piece on a transparent background.
inline constexpr int MainIconSize = 32;
QImage MainIconImage();
QIcon MainIcon();
