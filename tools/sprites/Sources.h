#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Png.h"

namespace sprites {

// A mistake in the sources, reported as "file:line: message".
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Character → colour. '.' and '_' are transparent; anything else must be listed.
class Palette {
public:
    static Palette load(const std::filesystem::path& file);
    bool has(char c) const;
    Rgba colour(char c) const;

private:
    std::array<std::optional<Rgba>, 128> _colours{};
};

// One picture of the sources, composed (base, overlay, outline) but not yet scaled.
struct Picture {
    std::string name;
    std::string where;  // "file:line" of its block
    bool inSheet = false;
    bool helper = false;
    std::vector<std::string> loosePaths;  // "res/..."
    int scale = 1;
    int width = 0, height = 0;
    std::string cells;  // width × height palette characters, rows top to bottom

    Image render(const Palette& palette) const;
};

// Reads every *.spr file under `folder` (sorted by path, so the order is fixed) and resolves
// bases. Pictures come back in file order, then block order.
std::vector<Picture> loadPictures(const std::filesystem::path& folder, const Palette& palette);

}  // namespace sprites
