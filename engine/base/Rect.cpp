/*
 * Answers geometric queries on rectangles through their computed edges, so a negative width or
 * height works like the same area given from its opposite corner.
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

// Sizes may be negative; min and max look at both ends.
float Rect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
float Rect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
float Rect::midX() const {
    // Needs no ordering of the ends: x = 10 with width -4 gives 8, midway between 6 and 10.
    return origin.x + size.width * 0.5f;
}
float Rect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
float Rect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}
float Rect::midY() const {
    return origin.y + size.height * 0.5f;
}

bool Rect::containsPoint(const Vec2& p) const {
    return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
}

bool Rect::intersectsRect(const Rect& o) const {
    // Two rectangles are apart only if one ends strictly before the other begins on some axis.
    return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
}

bool Rect::containsRect(const Rect& o) const {
    return o.minX() >= minX() && o.maxX() <= maxX() && o.minY() >= minY() && o.maxY() <= maxY();
}

Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    // A rectangle of zero size still stretches the result to its origin.
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
