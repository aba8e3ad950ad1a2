/*
 * Throws an enemy along a gravity arc begun at each entry and turns its picture to follow the
 * path.
 */
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFish.h"
#include "world/ZUObjectTypeTable.h"

#include <cmath>

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

}  // namespace

ZUObjectPunchableBaddieJumpingFish* ZUObjectPunchableBaddieJumpingFish::create() {
    return engine::make<ZUObjectPunchableBaddieJumpingFish>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieJumpingFish, ZUObjectPunchableBaddieJumpingFish)

engine::Size ZUObjectPunchableBaddieJumpingFish::sizeInSubBlocks() const {
    return {2.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieJumpingFish::eligibleTextures() const {
    return {kFrame};
}

void ZUObjectPunchableBaddieJumpingFish::onEnter() {
    ZUObjectPunchableBaddie::onEnter();
    _horizontalSpeed = kLeapHorizontalSpeed;
    _verticalSpeed = kLeapVerticalSpeed;
}

void ZUObjectPunchableBaddieJumpingFish::update(float) {
    // Moves before gravity acts, so the first step is the full 3 points up; it climbs about 92
    // points in 61 frames.
    setPosition(getPositionX() + _horizontalSpeed, getPositionY() + _verticalSpeed);
    _verticalSpeed -= kGravity;
    // With x first, the angle is measured from straight up. The sideways speed stays negative, so
    // the angle runs from about −23° towards −180° without wrapping round.
    const float target =
        std::atan2(_horizontalSpeed, _verticalSpeed) * kDegreesPerRadian + kNoseOffset;
    setRotation(getRotation() + (target - getRotation()) * kTurnShare);
}
