/*
 * An already punched question-mark block holding a life, so the inherited collidedWithPlayer hands
 * it over at the first touch.
 */
#include "objects/blocks/ZUObjectLife.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectLife* ZUObjectLife::create() {
    return engine::make<ZUObjectLife>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeLife, ZUObjectLife)

bool ZUObjectLife::init() {
    if (!ZUObjectPunchableQMark::init()) {
        return false;
    }
    // Set after the base init, which leaves the object intact and holding a ring.
    _punchState = kPunchStatePunched;
    _item = kZUCollectableItemLife;
    return true;
}

std::vector<std::string> ZUObjectLife::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectLife::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectLife::onEnter() {
    ZUObjectPunchableQMark::onEnter();
    setLocalZOrder(kZOrder);
}
