#include "platform/gdi_region.h"

#include <QColor>
#include <QPainter>

#include <algorithm>

namespace gdi {

EllipticRegion::EllipticRegion(const Rect &bounds) {
    const EllipseRaster raster(bounds, 1);
    int first = raster.EndRow();
    int end = raster.FirstRow();
    std::vector<EllipseRaster::Run> rows;
    rows.reserve(static_cast<std::size_t>(std::max(0, raster.EndRow() - raster.FirstRow())));
    for (int y = raster.FirstRow(); y < raster.EndRow(); ++y) {
        rows.push_back(raster.Outer(y));
        if (!rows.back().IsEmpty()) {
            first = std::min(first, y);
            end = std::max(end, y + 1);
        }
    }
    if (first >= end) {
        return;
    }
    firstRow_ = first;
    const auto offset = first - raster.FirstRow();
    runs_.assign(rows.begin() + offset, rows.begin() + offset + (end - first));
}

bool EllipticRegion::Contains(QPoint p) const {
    const int row = p.y() - firstRow_;
    if (row < 0 || row >= static_cast<int>(runs_.size())) {
        return false;
    }
    return runs_[static_cast<std::size_t>(row)].Contains(p.x());
}

void EllipticRegion::Fill(QPainter &painter, const QColor &colour) const {
    int y = firstRow_;
    for (const auto &run : runs_) {
        if (!run.IsEmpty()) {
            painter.fillRect(run.Left, y, run.Right - run.Left, 1, colour);
        }
        ++y;
    }
}

} // namespace gdi
