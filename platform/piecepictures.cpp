#include "piecepictures.h"

#include "image.h"
#include "resources/pictures/pieces.h"

void ShowPiecePicture(TImage &image, TColor colour) {
    const QImage &piece = PieceImage(colour);
    if (!piece.isNull()) {
        image.SetPicture(piece);
    }
}
