/*
 * Provides a grass tile that is partly solid and overlaps whoever walks through it.
 */
#include "objects/terrain/ZUObjectGrassFloor.h"

#include <climits>

#include "world/ZUObjectTypeTable.h"

ZUObjectGrassFloor* ZUObjectGrassFloor::create() {
    return engine::make<ZUObjectGrassFloor>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeGrassFloor, ZUObjectGrassFloor)

void ZUObjectGrassFloor::onEnter() {
    ZUObject::onEnter();
    // Set after the base class has entered, because the room's layout adds objects at z 0.
    setLocalZOrder(INT_MAX);
}

engine::Size ZUObjectGrassFloor::sizeInSubBlocks() const {
    return {2.0f, 3.0f};
}

std::vector<std::string> ZUObjectGrassFloor::eligibleTextures() const {
    return {"GrassTexture.png"};
}

bool ZUObjectGrassFloor::shouldAquireLocalSubBlockAsSolid(int, int y) const {
    // Row 0 is the top one.
    return y > 0;
}
