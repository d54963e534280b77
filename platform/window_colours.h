#pragma once

#include "engine/colours.h"

#include <QColor>

class QWidget;

// A colour of the game or a system colour, as the widget shows it.
QColor ResolveColour(TColor colour, const QWidget &widget);
// The colour of the game that a QColor stands for (system colours come out resolved).
TColor ToTColor(const QColor &colour);
