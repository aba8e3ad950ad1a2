#pragma once

#include <filesystem>
#include <vector>

namespace audio {

// Renders a music score (a ".score" file, format in assets/music/README.md) into one period
// of a seamless loop: samples in -1..1 at kSampleRate.
std::vector<float> renderScore(const std::filesystem::path& score);

}  // namespace audio
