/*
 * Decodes PNG files into tightly packed RGBA bytes and encodes such bytes back to PNG. Loading
 * passes through loadSurface, which checks the file and its header before decoding; load then
 * converts the surface to one byte order and copies it into the image's own vector. Saving wraps
 * that vector in a temporary surface, and copyFile chains the two. Failures come back as an empty
 * result, null or false.
 */
#include "engine/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/PngHeader.h"

namespace engine {

// A negative side becomes 0, so -5 x 10 holds no bytes and counts as empty. The byte count is
// multiplied as size_t, and relies on both sides being initialised before `_rgba`.
SdlImage::SdlImage(int width, int height)
    : _width(width > 0 ? width : 0),
      _height(height > 0 ? height : 0),
      _rgba(size_t(_width) * size_t(_height) * 4, 0) {}

SDL_Surface* SdlImage::loadSurface(const std::string& path, std::string& problem) {
    const BoundedFile file = BoundedFile::read(path);
    if (!file.ok()) {
        problem = path + " " + file.problem();
        return nullptr;
    }
    const std::optional<PngSize> size = readPngSize(file.contents);
    if (!size) {
        problem = path + " is not a PNG picture";
        return nullptr;
    }
    if (size->width > kMaxSide || size->height > kMaxSide) {
        problem = path + " is " + std::to_string(size->width) + " x " +
                  std::to_string(size->height) + " pixels, more than " + std::to_string(kMaxSide) +
                  " each way";
        return nullptr;
    }
    // The stream reads straight from `file.contents`, which must outlive the decode. The 1 makes
    // SDL_image close the stream, even when decoding fails.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.contents.data(), int(file.contents.size()));
    SDL_Surface* loaded = bytes != nullptr ? IMG_LoadTyped_RW(bytes, 1, "PNG") : nullptr;
    if (loaded == nullptr) {
        problem = path + " cannot be decoded: " + SDL_GetError();
        return nullptr;
    }
    // The size limit was checked against the header alone, so a decoded picture of another size is
    // refused.
    if (loaded->w != size->width || loaded->h != size->height) {
        SDL_FreeSurface(loaded);
        problem = path + " is not the size its header states";
        return nullptr;
    }
    return loaded;
}

std::optional<SdlImage> SdlImage::load(const std::string& path) {
    std::string problem;
    SDL_Surface* loaded = loadSurface(path, problem);
    if (loaded == nullptr) {
        Platform::instance().log().debug("SdlImage", problem);
        return std::nullopt;
    }
    // RGBA32 means bytes in the order r, g, b, a on any endianness, which is what pixel() and
    // setPixel() index.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    SdlImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may include padding, while `_rgba` has none.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image._rgba.data() + size_t(y) * size_t(image.pitch()),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(image.pitch()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool SdlImage::savePng(const std::string& path) const {
    if (empty()) {
        return false;
    }
    // SDL only reads through the pointer here, whatever its constness.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(_rgba.data()), _width, _height, 32, pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return false;
    }
    bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    // Frees only the wrapper; the pixels still belong to `_rgba`.
    SDL_FreeSurface(surface);
    if (!saved) {
        Platform::instance().log().debug("SdlImage",
                                         "could not save " + path + ": " + SDL_GetError());
    }
    return saved;
}

// Decodes and re-encodes, so the bytes of the two files may differ; nothing is written when
// loading fails.
bool SdlImage::copyFile(const std::string& from, const std::string& to) {
    std::optional<SdlImage> image = load(from);
    return image && image->savePng(to);
}

SdlImage::Pixel SdlImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return Pixel{0, 0, 0, 0};
    }
    // In a picture 10 wide, x 3, y 2 starts at byte (2 * 10 + 3) * 4 = 92.
    const uint8_t* p = _rgba.data() + (size_t(y) * size_t(_width) + size_t(x)) * 4;
    return Pixel{p[0], p[1], p[2], p[3]};
}

void SdlImage::setPixel(int x, int y, Pixel p) {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return;
    }
    uint8_t* q = _rgba.data() + (size_t(y) * size_t(_width) + size_t(x)) * 4;
    q[0] = p.r;
    q[1] = p.g;
    q[2] = p.b;
    q[3] = p.a;
}

}  // namespace engine
