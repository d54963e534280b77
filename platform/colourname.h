#pragma once

#include "engine/colours.h"

#include <QString>

// The Czech name of one of the game's sixteen colours, as the tooltips and the screen reader
// give it; no text for any other value.
QString ColourNameText(TColor colour);
