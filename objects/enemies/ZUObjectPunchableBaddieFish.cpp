/*
 * Sets up a two-by-two-cell enemy that swims on the pacing base, handing it a speed, a size and
 * two patrol frames.
 */
#include "objects/enemies/ZUObjectPunchableBaddieFish.h"

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectPunchableBaddieFish* ZUObjectPunchableBaddieFish::create() {
    return engine::make<ZUObjectPunchableBaddieFish>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieFish, ZUObjectPunchableBaddieFish)

bool ZUObjectPunchableBaddieFish::init() {
    if (!ZUObjectpunchablebaddiepacing::init()) {
        return false;
    }
    // Set after the base's init, so any pace set there gives way to this one.
    _paceSpeed = kPaceSpeed;
    return true;
}

engine::Size ZUObjectPunchableBaddieFish::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieFish::eligibleTextures() const {
    return {"Fish00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieFish::patrolAnimationFrameNames() const {
    return {"Fish00.png", "Fish01.png"};
}
