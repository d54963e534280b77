#pragma once

#include "platform/gdi_ellipse.h"
#include "platform/gdi_rect.h"

#include <QPoint>

#include <vector>

class QColor;
class QPainter;

namespace gdi {

// The elliptic region GDI builds for a rectangle: the pixels of the ellipse inscribed in
// it, exactly those an ellipse with a one-pixel pen would cover. Kept as one run per row,
// so that the point test and the fill cost nothing worth measuring.
class EllipticRegion {
public:
    explicit EllipticRegion(const Rect &bounds);

    bool IsEmpty() const { return runs_.empty(); }
    bool Contains(QPoint p) const;
    void Fill(QPainter &painter, const QColor &colour) const;

private:
    int firstRow_ = 0;
    std::vector<EllipseRaster::Run> runs_;
};

} // namespace gdi
