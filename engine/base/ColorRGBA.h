#pragma once

#include "engine/base/ColorRGB.h"

namespace engine {

// A colour with alpha as floats from 0 to 1; the renderer's clear colour.
struct ColorRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr explicit ColorRGBA(const ColorRGB& c, float alpha = 1.0f)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(alpha) {}

    constexpr bool operator==(const ColorRGBA& o) const {
        return r == o.r && g == o.g && b == o.b && a == o.a;
    }
    constexpr bool operator!=(const ColorRGBA& o) const { return !(*this == o); }
};

}  // namespace engine
