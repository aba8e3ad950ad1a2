#pragma once

#include <cstdint>

namespace engine {

// A colour as three bytes; the colour of nodes and tints. White leaves a picture unchanged.
struct ColorRGB {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;

    constexpr ColorRGB() = default;
    constexpr ColorRGB(uint8_t r_, uint8_t g_, uint8_t b_) : r(r_), g(g_), b(b_) {}

    constexpr bool operator==(const ColorRGB& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const ColorRGB& o) const { return !(*this == o); }

    // Component-wise product, as when a parent's colour cascades to a child.
    constexpr ColorRGB modulatedBy(const ColorRGB& o) const {
        return {static_cast<uint8_t>(r * o.r / 255), static_cast<uint8_t>(g * o.g / 255),
                static_cast<uint8_t>(b * o.b / 255)};
    }

    static constexpr ColorRGB white() { return {255, 255, 255}; }
    static constexpr ColorRGB black() { return {0, 0, 0}; }
};

}  // namespace engine
