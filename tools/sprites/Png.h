#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sprites {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Rgba&) const = default;
};

// A picture in memory, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;

    Image() = default;
    Image(int w, int h, Rgba fill = {})
        : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
    Rgba& at(int x, int y) { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    const Rgba& at(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// An 8-bit RGBA PNG file. Filter choice and compression level are fixed, so the same picture
// always gives the same bytes.
std::string encodePng(const Image& image);

}  // namespace sprites
