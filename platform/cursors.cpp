#include "cursors.h"

#include <map>

namespace {

std::map<TCursor, QCursor> &CursorTable() {
    static std::map<TCursor, QCursor> table;
    return table;
}

} // namespace

QCursor ScreenCursor(TCursor cursor) {
    const auto &table = CursorTable();
    if (const auto found = table.find(cursor); found != table.end()) {
        return found->second;
    }
    switch (cursor) {
    case TCursor::crCross:
        return QCursor(Qt::CrossCursor);
    case TCursor::crHandPoint:
        return QCursor(Qt::PointingHandCursor);
    case TCursor::crDefault:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

void SetScreenCursor(TCursor cursor, const QCursor &shape) {
    CursorTable()[cursor] = shape;
}
