/*
 * Moves pictures between PNG files and a flat buffer of RGBA bytes. Loading checks the size stated
 * in the header before decoding, then converts the surface to four bytes per pixel and copies it
 * in. Saving builds the PNG in memory, with rows filtered here and deflated by zlib, and writes it
 * out in one go. Failures come back as null, nothing or false.
 */
#include "engine/sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/BoundedFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/PngHeader.h"

namespace engine {

// Negative sides become 0. The buffer is sized from the members, which are declared and so
// initialised before it, and in size_t so that the product does not overflow an int.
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
    // The stream only points at file.contents, which must outlive the decoding. The 1 has
    // SDL_image close it, on failure too.
    SDL_RWops* bytes = SDL_RWFromConstMem(file.contents.data(), int(file.contents.size()));
    SDL_Surface* loaded = bytes != nullptr ? IMG_LoadTyped_RW(bytes, 1, "PNG") : nullptr;
    if (loaded == nullptr) {
        problem = path + " cannot be decoded: " + SDL_GetError();
        return nullptr;
    }
    // The limit above was tested on the header's size, so it holds for the surface only if the two
    // agree.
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
    // RGBA32 means the bytes lie as r, g, b, a in memory on any byte order, which is what Pixel
    // and savePng expect.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    SdlImage image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may include padding, while the image's rows
    // follow each other directly.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image._rgba.data() + size_t(y) * size_t(image.pitch()),
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch),
                    size_t(image.pitch()));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

namespace {

// PNG stores its numbers highest byte first: 0x01020304 is written as 1, 2, 3, 4.
void putBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v >> 24));
    out.push_back(uint8_t(v >> 16));
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Length, type, data, and the CRC of type and data.
void putChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    putBigEndian(out, uint32_t(size));
    // An index rather than a pointer, since the inserts may move the buffer. The stated length
    // covers the data alone, the CRC also the four type bytes, hence size + 4.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0L, out.data() + typeAt, uInt(size + 4));
    putBigEndian(out, uint32_t(crc));
}

}  // namespace

bool SdlImage::savePng(const std::string& path) const {
    if (empty()) {
        return false;
    }
    // Screenshots are flat pixel art: each row as its difference from the row above ("up")
    // deflated at the fastest level costs a fraction of a general PNG encoder's adaptive
    // filters and comes out about as small.
    const size_t rowBytes = size_t(pitch());
    // Each row is preceded by one byte naming its filter: a picture 2 pixels wide takes 9 bytes a
    // row.
    std::vector<uint8_t> filtered((rowBytes + 1) * size_t(_height));
    for (int y = 0; y < _height; ++y) {
        uint8_t* row = filtered.data() + size_t(y) * (rowBytes + 1);
        const uint8_t* line = _rgba.data() + size_t(y) * rowBytes;
        if (y == 0) {
            row[0] = 0;  // none
            std::memcpy(row + 1, line, rowBytes);
            continue;
        }
        row[0] = 2;  // up
        const uint8_t* above = line - rowBytes;
        for (size_t i = 0; i < rowBytes; ++i) {
            // The difference wraps at 256: 3 - 5 is stored as 254, and the reader's 254 + 5 wraps
            // back to 3. It is taken from the unfiltered row above, which is what the reader has
            // restored by then.
            row[1 + i] = uint8_t(line[i] - above[i]);
        }
    }
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return false;
    }
    // deflateBound gives the worst case for these settings, so a single call with Z_FINISH has
    // room to complete.
    std::vector<uint8_t> packed(deflateBound(&stream, uLong(filtered.size())));
    stream.next_in = filtered.data();
    stream.avail_in = uInt(filtered.size());
    stream.next_out = packed.data();
    stream.avail_out = uInt(packed.size());
    const bool deflated = deflate(&stream, Z_FINISH) == Z_STREAM_END;
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (!deflated) {
        return false;
    }

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    file.reserve(packed.size() + 64);
    std::vector<uint8_t> header;
    putBigEndian(header, uint32_t(_width));
    putBigEndian(header, uint32_t(_height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace
    putChunk(file, "IHDR", header.data(), header.size());
    putChunk(file, "IDAT", packed.data(), packed.size());
    putChunk(file, "IEND", nullptr, 0);

    // The file is opened only once the encoding has succeeded, so a failure before this leaves an
    // existing file untouched.
    std::FILE* out = std::fopen(path.c_str(), "wb");
    bool saved = out != nullptr && std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (out != nullptr) {
        // Buffered bytes may be written only on closing, so a full disk can show up here. fclose
        // stands first so that the file is closed even after a failed write.
        saved = std::fclose(out) == 0 && saved;
    }
    if (!saved) {
        Platform::instance().log().debug("SdlImage", "could not save " + path);
    }
    return saved;
}

bool SdlImage::copyFile(const std::string& from, const std::string& to) {
    std::optional<SdlImage> image = load(from);
    return image && image->savePng(to);
}

SdlImage::Pixel SdlImage::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        // Outside the picture reads as transparent black, so callers may probe past the edges;
        // setPixel ignores such places.
        return Pixel{0, 0, 0, 0};
    }
    // At width 10, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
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
