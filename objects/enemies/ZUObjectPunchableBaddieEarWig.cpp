/*
 * Walks a tinted enemy on the pacing base and adds gravity after each sideways step, holding back
 * its turns while it is in the air.
 */
#include "objects/enemies/ZUObjectPunchableBaddieEarWig.h"

#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectPunchableBaddieEarWig* ZUObjectPunchableBaddieEarWig::create() {
    return engine::make<ZUObjectPunchableBaddieEarWig>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieEarWig, ZUObjectPunchableBaddieEarWig)

bool ZUObjectPunchableBaddieEarWig::init() {
    if (!ZUObjectpunchablebaddiepacing::init()) {
        return false;
    }
    _paceSpeed = kPaceSpeed;
    setColor(kTint);
    return true;
}

engine::Size ZUObjectPunchableBaddieEarWig::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieEarWig::eligibleTextures() const {
    return {"EarWig00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieEarWig::patrolAnimationFrameNames() const {
    return {"EarWig00.png", "EarWig01.png"};
}

void ZUObjectPunchableBaddieEarWig::moveAfterPacing() {
    if (fallStep()) {
        // No turning in the air, nor for a while after landing.
        _framesSinceTurn = 0;
    } else {
        // On the floor the fall speed is cleared, so it does not build up while walking and the
        // next drop off a ledge starts from rest.
        _verticalSpeed = 0.0f;
    }
}
