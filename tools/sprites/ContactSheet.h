#pragma once

#include <string>
#include <vector>

#include "Png.h"

namespace sprites {

struct ContactEntry {
    std::string name;
    Image image;
};

// One picture of every entry on a checkerboard with its name under it, then the names in
// `missing` in red. `zoom` 0 picks 2× for pictures up to 128 px and 1× for larger ones.
Image makeContactSheet(const std::vector<ContactEntry>& entries,
                       const std::vector<std::string>& missing, int zoom);

}  // namespace sprites
