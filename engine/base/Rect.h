#pragma once

#include <algorithm>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

// An axis-aligned rectangle: origin at its bottom-left corner (y grows upwards) and a size.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(const Vec2& o, const Size& s) : origin(o), size(s) {}

    // Sizes may be negative; min and max look at both ends. Inline: the contact and
    // on-screen tests call these for every object every frame.
    float minX() const { return std::min(origin.x, origin.x + size.width); }
    float maxX() const { return std::max(origin.x, origin.x + size.width); }
    float midX() const { return origin.x + size.width * 0.5f; }
    float minY() const { return std::min(origin.y, origin.y + size.height); }
    float maxY() const { return std::max(origin.y, origin.y + size.height); }
    float midY() const { return origin.y + size.height * 0.5f; }

    // Edges count as inside.
    bool containsPoint(const Vec2& p) const {
        return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY();
    }
    // Touching edges count as an intersection.
    bool intersectsRect(const Rect& o) const {
        return !(maxX() < o.minX() || o.maxX() < minX() || maxY() < o.minY() || o.maxY() < minY());
    }
    // Every point of `other` lies inside this rectangle (edges included).
    bool containsRect(const Rect& o) const {
        return o.minX() >= minX() && o.maxX() <= maxX() && o.minY() >= minY() && o.maxY() <= maxY();
    }
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& other) const;

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
