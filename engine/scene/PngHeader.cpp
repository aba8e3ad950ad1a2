/*
 * Checks the fixed start of a PNG and takes width and height from it, giving nothing for input
 * that is too short or malformed.
 */
#include "engine/scene/PngHeader.h"

#include <cstdint>

namespace engine {

namespace {

constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);

// Each byte passes through uint8_t because char may be signed, and 0x89 would then widen with its
// upper bits set. Bytes 00 00 01 40 give 320.
uint32_t readBigEndian32(std::string_view bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

}  // namespace

std::optional<PngSize> readPngSize(std::string_view bytes) {
    // signature (8) · chunk length (4) · "IHDR" (4) · width (4) · height (4)
    constexpr size_t kHeaderBytes = 24;
    // The length is tested first, which keeps the later reads in bounds.
    if (bytes.size() < kHeaderBytes || bytes.substr(0, 8) != kSignature ||
        bytes.substr(12, 4) != "IHDR" || readBigEndian32(bytes, 8) < 8) {
        return std::nullopt;
    }
    uint32_t width = readBigEndian32(bytes, 16);
    uint32_t height = readBigEndian32(bytes, 20);
    // The format caps both at 2^31 − 1, so they fit an int.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return PngSize{int(width), int(height)};
}

}  // namespace engine
