/*
 * Spans the outermost edges of both rectangles, so negative sizes come out positive; an empty
 * rectangle still counts.
 */
#include "engine/base/Rect.h"

#include <algorithm>

namespace engine {

Rect Rect::unionWith(const Rect& o) const {
    float x0 = std::min(minX(), o.minX());
    float y0 = std::min(minY(), o.minY());
    float x1 = std::max(maxX(), o.maxX());
    float y1 = std::max(maxY(), o.maxY());
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
