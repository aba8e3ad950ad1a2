#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Picture size in pixels as a PNG file states it.
struct PngSize {
    int width = 0;
    int height = 0;
};

// Reads the size from the signature and IHDR chunk at the start of a PNG file, without
// decoding anything. Nothing when the bytes are not a PNG or state an empty picture.
std::optional<PngSize> readPngSize(std::string_view bytes);

}  // namespace engine
