#pragma once

#include "engine/colours.h"

#include <QImage>

class TImage;

// The 50 x 50 piece picture of a colour of the table, built from the silhouette once, when
// it is first asked for; a null image for any other colour.
const QImage &PieceImage(TColor colour);

// Image shows the piece picture of colour; a colour without a picture leaves it as it was.
void ShowPiecePicture(TImage &image, TColor colour);
