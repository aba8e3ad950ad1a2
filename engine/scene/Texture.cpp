/*
 * Builds the base texture, which records a path and a pixel size and holds no picture data itself.
 */
#include "engine/scene/Texture.h"

#include <new>
#include <utility>

namespace engine {

Texture::Texture(std::string path, int width, int height)
    : _path(std::move(path)), _pixelsWide(width), _pixelsHigh(height) {}

Texture* Texture::createPlain(const std::string& path, int width, int height) {
    return autoreleasedOrNull(new (std::nothrow) Texture(path, width, height), true);
}

}  // namespace engine
