#pragma once

#include <string>
#include <vector>

#include "Png.h"

namespace sprites {

struct SheetFrame {
    std::string name;
    Image image;
    int x = 0, y = 0;  // top-left of the picture in the sheet (padding excluded)
};

// Edge pixels copied outwards around every frame, so nearest-pixel sampling at a frame's
// border (scaled or at a fractional position) reads the frame's own colour.
constexpr int kExtrude = 2;

// Places frames on shelves, tallest first (ties: wider first, then by name), in a sheet
// 1024 px wide, or wider when one frame needs it. The same frames always give the same sheet.
Image packSheet(std::vector<SheetFrame>& frames);

// The property list the engine's sprite-frame cache reads; frames in name order.
std::string writePlist(const std::vector<SheetFrame>& frames, const std::string& textureFile);

}  // namespace sprites
