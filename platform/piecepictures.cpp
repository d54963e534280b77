#include "piecepictures.h"

#include "image.h"
#include "platform/gdi.h"

#include <array>

namespace {

QImage BuildPiece(TColor colour) {
    const PiecePixels pixels = PiecePicture(colour);
    QImage image(PieceSize, PieceSize, QImage::Format_RGB32);
    for (int row = 0; row < PieceSize; ++row) {
        for (int column = 0; column < PieceSize; ++column) {
            const TColor pixel = pixels[static_cast<std::size_t>(row * PieceSize + column)];
            image.setPixel(column, row, gdi::ToQColor(pixel).rgb());
        }
    }
    return image;
}

} // namespace

const QImage &PieceImage(TColor colour) {
    // Each picture is built the first time its colour is shown and kept from then on: the
    // start-up shows one piece, and most games never show all sixteen.
    static std::array<QImage, ColourTable.size()> pieces;
    static const QImage none;
    if (!PieceBitmapName(colour)) {
        return none;
    }
    QImage &piece = pieces[static_cast<std::size_t>(ColourToIndex(colour) - 1)];
    if (piece.isNull()) {
        piece = BuildPiece(colour);
    }
    return piece;
}

void ShowPiecePicture(TImage &image, TColor colour) {
    const QImage &piece = PieceImage(colour);
    if (!piece.isNull()) {
        image.SetPicture(piece);
    }
}
