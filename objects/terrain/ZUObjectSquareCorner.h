#pragma once

#include "objects/ZUObject.h"

// A 2 × 2 block with one open cell: own cell (1, 1), the bottom-right one before turning.
// Orientation 1 opens the bottom-left cell, 2 the top-left and 3 the top-right.
class ZUObjectSquareCorner : public ZUObject {
public:
    static ZUObjectSquareCorner* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Mirrored, the open cell changes sides: orientations 0 and 1 swap.
    eZUObjectOrientation mirroredOrientation(eZUObjectOrientation orientation) const override;

protected:
    friend struct engine::Access;
    ZUObjectSquareCorner() = default;
    bool init() override;
};
