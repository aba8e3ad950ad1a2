/*
 * Gives one piece of the octopus's arm its picture, its one-cell size and its enlarged drawing; it
 * has no motion code of its own.
 */
#include "objects/enemies/ZUObjectPunchableBaddieOctopusTentaclePiece.h"

ZUObjectPunchableBaddieOctopusTentaclePiece* ZUObjectPunchableBaddieOctopusTentaclePiece::create() {
    return engine::make<ZUObjectPunchableBaddieOctopusTentaclePiece>();
}

bool ZUObjectPunchableBaddieOctopusTentaclePiece::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    // Enlarges the drawing only: sizeInSubBlocks still reports a single cell.
    setScale(kScale);
    return true;
}

bool ZUObjectPunchableBaddieOctopusTentaclePiece::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

engine::Size ZUObjectPunchableBaddieOctopusTentaclePiece::sizeInSubBlocks() const {
    return {1.0f, 1.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieOctopusTentaclePiece::eligibleTextures() const {
    return {"Octopus_Tentacle.png"};
}
