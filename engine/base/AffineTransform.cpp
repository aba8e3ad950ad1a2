#include "engine/base/AffineTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    double radians = degrees * std::numbers::pi / 180.0;
    float s = static_cast<float>(std::sin(radians));
    float co = static_cast<float>(std::cos(radians));
    // Clockwise with y up: (1, 0) turns towards (cos, -sin).
    return {co, -s, s, co, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    Vec2 p0 = apply(Vec2{r.minX(), r.minY()});
    Vec2 p1 = apply(Vec2{r.maxX(), r.minY()});
    Vec2 p2 = apply(Vec2{r.minX(), r.maxY()});
    Vec2 p3 = apply(Vec2{r.maxX(), r.maxY()});
    float x0 = std::min({p0.x, p1.x, p2.x, p3.x});
    float x1 = std::max({p0.x, p1.x, p2.x, p3.x});
    float y0 = std::min({p0.y, p1.y, p2.y, p3.y});
    float y1 = std::max({p0.y, p1.y, p2.y, p3.y});
    return {x0, y0, x1 - x0, y1 - y0};
}

AffineTransform AffineTransform::inverted() const {
    float det = a * d - b * c;
    if (det == 0.0f) {
        return identity();  // a degenerate map (zero scale) has no inverse; keep points as they are
    }
    float inv = 1.0f / det;
    return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
}

}  // namespace engine
