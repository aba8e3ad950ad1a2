#pragma once

#include <string>

namespace engine {

// Picture files outside the renderer: the game reads one of its own pictures and writes it
// where an outside app can pick it up.
class ImageFiles {
public:
    virtual ~ImageFiles() = default;

    // Reads the picture at `fromPath` and writes it as a PNG at `toPath`; false when either
    // step fails.
    virtual bool copyAsPng(const std::string& fromPath, const std::string& toPath) = 0;
};

}  // namespace engine
