#include "platform/DrawList.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace platform {

namespace {

DrawList& Current() {
    static DrawList list;
    return list;
}

std::uint64_t& Serial() {
    static std::uint64_t serial = 0;
    return serial;
}

} // namespace

void SetDrawList(DrawList list) {
    Current() = std::move(list);
    ++Serial();
}

const DrawList& GetDrawList() { return Current(); }

void ClearDrawList() {
    Current() = DrawList();
    ++Serial();
}

std::uint64_t GetDrawListSerial() { return Serial(); }

bool IsDrawableShape(const DrawItem& item) {
    std::size_t least = 0;
    switch (item.Kind) {
    case DrawItemKind::Polygon: least = 3; break;
    case DrawItemKind::Circle:
        least = 1;
        if (!(item.Radius > 0.0f) || !(item.Radius <= kMaxShapeCoordinate))
            return false;
        break;
    case DrawItemKind::Line:
        least = 2;
        if (!(item.Width > 0.0f) || !(item.Width <= kMaxShapeCoordinate))
            return false;
        break;
    default: return false;
    }
    if (item.Points.size() < least || item.Points.size() > kMaxShapePoints)
        return false;
    for (const DrawPoint& point : item.Points)
        if (!(std::fabs(point.X) <= kMaxShapeCoordinate) || !(std::fabs(point.Y) <= kMaxShapeCoordinate))
            return false;
    return true;
}

} // namespace platform
