#pragma once

#include <QIcon>
#include <QImage>

// The two pictures of the menu item "&Jedinečné hledané barvy": the tick OK while it is
// checked, the cross NO while it is not.
enum class CheckMark { OK, NO };

inline constexpr int CheckMarkSize = 25;

// 25 x 25: a black figure on white whose lower-right edge pixels are aqua. Built once.
const QImage &CheckMarkPicture(CheckMark mark);

// OK as the icon's On state, NO as its Off state, for a checkable menu item.
QIcon CheckMarkIcon();
