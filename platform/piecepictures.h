#pragma once

#include "engine/colours.h"

class TImage;

// Image shows the piece picture of colour; a colour without a picture leaves it as it was.
void ShowPiecePicture(TImage &image, TColor colour);
