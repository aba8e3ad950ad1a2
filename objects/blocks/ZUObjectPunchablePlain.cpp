/*
 * Breaks through the shared gotPunched, then frees its cells and leaves its parent, with nothing
 * left to collect.
 */
#include "objects/blocks/ZUObjectPunchablePlain.h"

#include "world/ZUObjectTypeTable.h"

ZUObjectPunchablePlain* ZUObjectPunchablePlain::create() {
    return engine::make<ZUObjectPunchablePlain>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchablePlain, ZUObjectPunchablePlain)

bool ZUObjectPunchablePlain::init() {
    if (!ZUObjectPunchable::init()) {
        return false;
    }
    // The list in eligibleTextures holds colours, not frame names, so the picture is set here.
    setSpriteFrame(kFrame);
    return true;
}

std::vector<std::string> ZUObjectPunchablePlain::eligibleTextures() const {
    return {"255,204,110", "188,255,188", "0,255,255", "240,240,255",
            "0,180,25",    "159,143,181", "200,140,10"};
}

bool ZUObjectPunchablePlain::gotPunched() {
    if (!isIntact()) {
        // False lets the punch test go on to other objects.
        return false;
    }
    ZUObjectPunchable::gotPunched();
    detachFromGrid();
    removeFromParent();
    return true;
}
