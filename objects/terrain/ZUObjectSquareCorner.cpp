/*
 * A block whose solid cells form an L: it takes its start picture in init, reports a fixed 2 × 2
 * size, and leaves one cell open.
 */
#include "objects/terrain/ZUObjectSquareCorner.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectSquareCorner* ZUObjectSquareCorner::create() {
    return engine::make<ZUObjectSquareCorner>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeSquareCorner, ZUObjectSquareCorner)

bool ZUObjectSquareCorner::init() {
    if (!ZUObject::init()) {
        return false;
    }
    setSpriteFrame("SquareCorner0.png");
    return true;
}

engine::Size ZUObjectSquareCorner::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectSquareCorner::eligibleTextures() const {
    return {
        "255,170,85",                      // 0
        "177,255,59",                      // 1
        "199,102,51",                      // 2
        "100,50,25",                       // 3
        "SquareCornerBrownWithGrass.png",  // 4
    };
}

// Coordinates are the block's own, before turning, so one test serves every orientation: (0, 0),
// (1, 0) and (0, 1) are solid, (1, 1) is not.
bool ZUObjectSquareCorner::shouldAquireLocalSubBlockAsSolid(int x, int y) const {
    return !(x == 1 && y == 1);
}

eZUObjectOrientation ZUObjectSquareCorner::mirroredOrientation(
    eZUObjectOrientation orientation) const {
    // Only the two upright orientations swap here; any other value comes back unchanged.
    switch (orientation) {
        case kZUObjectOrientationNormal:
            return kZUObjectOrientationFlipped;
        case kZUObjectOrientationFlipped:
            return kZUObjectOrientationNormal;
        default:
            return orientation;
    }
}
