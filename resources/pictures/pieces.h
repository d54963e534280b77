#pragma once

#include "engine/colours.h"

#include <QImage>

#include <array>

class TImage;

// The 50 x 50 picture of a piece in the given colour, row by row from the top.
inline constexpr int PieceSize = 50;
using PiecePixels = std::array<TColor, PieceSize * PieceSize>;
PiecePixels PiecePicture(TColor colour);
// True where the piece's silhouette covers the pixel.
bool PieceCovers(int column, int row);

// The 50 x 50 piece picture of a colour of the table, built from the silhouette once, when
// it is first asked for; a null image for any other colour.
const QImage &PieceImage(TColor colour);
// Image shows the piece picture of colour, and a screen reader reads it as "figurka: " and
// the colour's name; a colour without a picture leaves it as it was.
void ShowPiecePicture(TImage &image, TColor colour);
