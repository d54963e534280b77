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
    static const std::array<QImage, ColourTable.size()> pieces = [] {
        std::array<QImage, ColourTable.size()> built;
        for (std::size_t i = 0; i < ColourTable.size(); ++i) {
            built[i] = BuildPiece(ColourTable[i].colour);
        }
        return built;
    }();
    static const QImage none;
    if (!PieceBitmapName(colour)) {
        return none;
    }
    return pieces[static_cast<std::size_t>(ColourToIndex(colour) - 1)];
}

void ShowPiecePicture(TImage &image, TColor colour) {
    const QImage &piece = PieceImage(colour);
    if (!piece.isNull()) {
        image.SetPicture(piece);
    }
}
