#pragma once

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

    float minX() const;
    float maxX() const;
    float midX() const;
    float minY() const;
    float maxY() const;
    float midY() const;

    // Edges count as inside.
    bool containsPoint(const Vec2& point) const;
    // Touching edges count as an intersection.
    bool intersectsRect(const Rect& other) const;
    // Every point of `other` lies inside this rectangle (edges included).
    bool containsRect(const Rect& other) const;
    // The smallest rectangle holding both.
    Rect unionWith(const Rect& other) const;

    constexpr bool operator==(const Rect& o) const { return origin == o.origin && size == o.size; }
    constexpr bool operator!=(const Rect& o) const { return !(*this == o); }
};

}  // namespace engine
