#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

// A picture as plain RGBA bytes (four per pixel, rows from the top), read and written with
// SDL_image. Screenshots come out as these, and the game copies a picture file through one.
class SdlImage {
public:
    struct Pixel {
        uint8_t r, g, b, a;
        bool operator==(const Pixel&) const = default;
    };

    SdlImage() = default;
    // A picture of this size, every byte zero (transparent black).
    SdlImage(int width, int height);

    // The largest side of a picture the game loads, in pixels: a PNG may claim 65535 × 65535,
    // which would cost gigabytes and minutes to decode.
    static constexpr int kMaxSide = 8192;

    // A PNG picture of at most kMaxSide each way, read as a bounded regular file (see
    // BoundedFile) and decoded only once its header's size is known; nothing when it cannot be
    // read.
    static std::optional<SdlImage> load(const std::string& path);
    // The same checks, as a surface the caller frees; null with `problem` saying why.
    static SDL_Surface* loadSurface(const std::string& path, std::string& problem);
    // Writes a PNG; false (with SDL's error logged) when it cannot.
    bool savePng(const std::string& path) const;
    // Reads `from` and writes it as a PNG at `to`.
    static bool copyFile(const std::string& from, const std::string& to);

    int width() const { return _width; }
    int height() const { return _height; }
    bool empty() const { return _width <= 0 || _height <= 0; }
    // Column x, row y from the top.
    Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel p);
    uint8_t* data() { return _rgba.data(); }
    const uint8_t* data() const { return _rgba.data(); }
    int pitch() const { return _width * 4; }

private:
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _rgba;
};

// "(r, g, b, a)", for test failures and logs.
inline std::ostream& operator<<(std::ostream& out, const SdlImage::Pixel& p) {
    return out << "(" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ", " << int(p.a)
               << ")";
}

}  // namespace engine
