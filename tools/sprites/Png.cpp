/*
 * Encodes an image as a PNG held in a string. encodePng flattens the pixels to RGBA bytes,
 * filterRow makes each row easier to compress, and zlib packs all rows as one stream. putChunk
 * then wraps the header, the data and the end marker in the framing PNG requires.
 */
#include "Png.h"

#include <zlib.h>

#include <array>
#include <cstdlib>
#include <stdexcept>

namespace sprites {

namespace {

// Writes the most significant byte first, as PNG requires: 1600 becomes 00 00 06 40.
void putU32(std::string& out, uint32_t v) {
    out.push_back(char((v >> 24) & 0xff));
    out.push_back(char((v >> 16) & 0xff));
    out.push_back(char((v >> 8) & 0xff));
    out.push_back(char(v & 0xff));
}

// The length counts the data alone, while the CRC covers the type and the data. `type` must have
// at least four characters.
void putChunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, uint32_t(data.size()));
    std::string body(type, 4);
    body += data;
    out += body;
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    putU32(out, uint32_t(crc));
}

// Picks the neighbour (a left, b above, c above left) closest to a + b - c. Ties must resolve in
// the order a, b, c, because decoders repeat the same choice. For a = 10, b = 20, c = 15 the
// estimate is 15, so c wins.
uint8_t paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return uint8_t(a);
    }
    return uint8_t(pb <= pc ? b : c);
}

// Filters one row five ways and keeps the one with the smallest sum of signed bytes, the
// usual heuristic: deterministic and close to the best choice for pixel art.
void filterRow(const uint8_t* row, const uint8_t* prev, size_t n, std::string& out) {
    // Stepping back a whole pixel compares red with red, green with green and so on.
    constexpr size_t bpp = 4;
    std::array<std::string, 5> candidates;
    std::array<uint64_t, 5> costs{};
    for (int f = 0; f < 5; ++f) {
        std::string& c = candidates[size_t(f)];
        c.resize(n + 1);
        c[0] = char(f);
        for (size_t i = 0; i < n; ++i) {
            // Neighbours outside the picture count as 0, which decoders assume too.
            int a = i >= bpp ? row[i - bpp] : 0;
            int b = prev ? prev[i] : 0;
            int cc = (i >= bpp && prev) ? prev[i - bpp] : 0;
            int predicted = 0;
            switch (f) {
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = paeth(a, b, cc);
                    break;
                default:
                    break;
            }
            // The difference wraps modulo 256 and a decoder's addition wraps back. 5 - 10 is
            // stored as 251 and costs 256 - 251 = 5.
            auto v = uint8_t(row[i] - predicted);
            c[i + 1] = char(v);
            costs[size_t(f)] += v < 128 ? v : 256 - v;
        }
    }
    size_t best = 0;
    for (size_t f = 1; f < 5; ++f) {
        // The strict comparison gives a tie to the lowest filter number, which keeps the output
        // repeatable.
        if (costs[f] < costs[best]) {
            best = f;
        }
    }
    out += candidates[best];
}

}  // namespace

std::string encodePng(const Image& image) {
    const size_t stride = size_t(image.width) * 4;
    std::vector<uint8_t> raw(stride * size_t(image.height));
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        raw[i * 4 + 0] = image.pixels[i].r;
        raw[i * 4 + 1] = image.pixels[i].g;
        raw[i * 4 + 2] = image.pixels[i].b;
        raw[i * 4 + 3] = image.pixels[i].a;
    }
    std::string filtered;
    // Each row grows by one byte, the number of its filter.
    filtered.reserve((stride + 1) * size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        // Filtering reads the unfiltered row above, so `raw` must stay unchanged until the loop
        // ends.
        const uint8_t* row = raw.data() + size_t(y) * stride;
        filterRow(row, y > 0 ? row - stride : nullptr, stride, filtered);
    }

    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize after the call.
    uLongf packedSize = compressBound(uLong(filtered.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(filtered.data()), uLong(filtered.size()),
                  9) != Z_OK) {
        throw std::runtime_error("zlib compression failed");
    }
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putU32(header, uint32_t(image.width));
    putU32(header, uint32_t(image.height));
    // The explicit length keeps the zero bytes, at which a plain C string would end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no interlace
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", "");
    return out;
}

}  // namespace sprites
