#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace audio {

// Writes mono 16-bit PCM with a plain 44-byte header: no extra chunks, no timestamps, so
// the same samples always give the same bytes.
void writeWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples,
              int sampleRate);

}  // namespace audio
