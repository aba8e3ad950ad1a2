/*
 * Rolls a two-by-two-cell enemy on the pacing base, which handles the sideways part, and turns
 * each landing into a new bounce.
 */
#include "objects/enemies/ZUObjectPunchableBaddieBounceyBall.h"

#include <algorithm>
#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectPunchableBaddieBounceyBall* ZUObjectPunchableBaddieBounceyBall::create() {
    return engine::make<ZUObjectPunchableBaddieBounceyBall>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieBounceyBall, ZUObjectPunchableBaddieBounceyBall)

bool ZUObjectPunchableBaddieBounceyBall::init() {
    if (!ZUObjectpunchablebaddiepacing::init()) {
        return false;
    }
    _paceSpeed = kPaceSpeed;
    return true;
}

engine::Size ZUObjectPunchableBaddieBounceyBall::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieBounceyBall::eligibleTextures() const {
    return {"Hopper01.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieBounceyBall::patrolAnimationFrameNames() const {
    return {"Hopper01.png", "Hopper00.png"};
}

void ZUObjectPunchableBaddieBounceyBall::moveAfterPacing() {
    // fallStep answers false when the fall is stopped. Landing at −12 then gives 6 upward; landing
    // at −8 would give 4, so the minimum of 5 applies and the ball never comes to rest.
    if (!fallStep()) {
        _verticalSpeed = std::max(-kBounce * _verticalSpeed, kLeastBounceSpeed);
    }
}
