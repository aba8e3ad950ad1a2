/*
 * Breaks like a plain block, but gives its item at the moment of the punch instead of waiting for
 * a touch.
 */
#include "objects/blocks/ZUObjectPunchableShudder.h"

#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorldPlayer.h"

ZUObjectPunchableShudder* ZUObjectPunchableShudder::create() {
    return engine::make<ZUObjectPunchableShudder>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableShudder, ZUObjectPunchableShudder)

bool ZUObjectPunchableShudder::init() {
    if (!ZUObjectPunchableCollectable::init()) {
        return false;
    }
    _item = kZUCollectableItemShudder;
    return true;
}

std::vector<std::string> ZUObjectPunchableShudder::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectPunchableShudder::gotPunched() {
    if (!isIntact()) {
        return false;
    }
    ZUObjectPunchable::gotPunched();
    // The block leaves its parent below, so no later touch could deliver the shake; without a
    // player it simply breaks.
    if (_player != nullptr) {
        _player->collectItem(kZUCollectableItemShudder);
    }
    detachFromGrid();
    removeFromParent();
    return true;
}
