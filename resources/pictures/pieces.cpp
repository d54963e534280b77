#include "pieces.h"

#include "platform/colourname.h"
#include "platform/gdi.h"
#include "platform/image.h"

#include <algorithm>
#include <array>

namespace {

struct SilhouetteRows {
    int firstRow, lastRow, firstColumn, lastColumn;
};

// The pawn: an oval head, a short narrow neck and a body widening down to a narrower foot.
// Rows 0-1 and 48-49 are empty.
constexpr std::array<SilhouetteRows, 20> Silhouette{{
    {2, 2, 23, 27},   {3, 3, 22, 28},   {4, 4, 21, 29},   {5, 5, 20, 30},   {6, 11, 19, 31},
    {12, 13, 20, 30}, {14, 16, 21, 29}, {17, 17, 22, 28}, {18, 21, 23, 27}, {22, 22, 22, 28},
    {23, 23, 21, 29}, {24, 24, 20, 30}, {25, 25, 19, 31}, {26, 26, 18, 32}, {27, 27, 17, 33},
    {28, 28, 16, 34}, {29, 30, 15, 35}, {31, 43, 14, 36}, {44, 46, 16, 35}, {47, 47, 18, 33},
}};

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

bool PieceCovers(int column, int row) {
    return std::any_of(Silhouette.begin(), Silhouette.end(), [&](const SilhouetteRows &s) {
        return row >= s.firstRow && row <= s.lastRow && column >= s.firstColumn &&
               column <= s.lastColumn;
    });
}

PiecePixels PiecePicture(TColor colour) {
    // A silver piece would vanish on the silver background, so it stands on gray.
    const TColor background = colour == clSilver ? clGray : clSilver;
    PiecePixels pixels{};
    for (int row = 0; row < PieceSize; ++row) {
        for (int column = 0; column < PieceSize; ++column) {
            pixels[static_cast<std::size_t>(row * PieceSize + column)] =
                PieceCovers(column, row) ? colour : background;
        }
    }
    return pixels;
}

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
        const QString name = QStringLiteral("figurka: ") + ColourNameText(colour);
        // The toolkit tells a reader of every name set, even of the same one.
        if (name != image.accessibleName()) {
            image.setAccessibleName(name);
        }
    }
}
