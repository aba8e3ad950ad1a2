#pragma once

#include <filesystem>
#include <vector>

namespace audio {

// Renders one effect recipe (a ".sfx" file) into samples in -1..1 at kSampleRate.
std::vector<float> renderEffect(const std::filesystem::path& recipe);

}  // namespace audio
