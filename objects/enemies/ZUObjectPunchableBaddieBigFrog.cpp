/*
 * Moves an enemy up and down between its first position and kTravel above it, and throws bubbles
 * whenever it comes back to the bottom. The travel is measured from _startPosition, so
 * onFirstEnter has to run before update. Punches are counted here and reach the base's death only
 * once the count is used up.
 */
#include "objects/enemies/ZUObjectPunchableBaddieBigFrog.h"

#include "objects/enemies/ZUObjectBaddieFrogBubble.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableBaddieBigFrog* ZUObjectPunchableBaddieBigFrog::create() {
    return engine::make<ZUObjectPunchableBaddieBigFrog>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieBigFrog, ZUObjectPunchableBaddieBigFrog)

bool ZUObjectPunchableBaddieBigFrog::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    _verticalSpeed = kSpeed;
    _hitsTaken = 0;
    return true;
}

engine::Size ZUObjectPunchableBaddieBigFrog::sizeInSubBlocks() const {
    return {3.0f, 4.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieBigFrog::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectPunchableBaddieBigFrog::gotPunched() {
    // The count is compared before it grows: 0 and 1 answer false, and 2, the third punch, goes on
    // to the base.
    if (_hitsTaken++ < kHitsSurvived) {
        return false;
    }
    return ZUObjectPunchableBaddie::gotPunched();
}

void ZUObjectPunchableBaddieBigFrog::onEnter() {
    ZUObjectPunchableBaddie::onEnter();
    setLocalZOrder(1);
}

void ZUObjectPunchableBaddieBigFrog::onFirstEnter() {
    _startPosition = getPosition();
}

void ZUObjectPunchableBaddieBigFrog::update(float dt) {
    const float bottom = _startPosition.y;
    const float y = getPositionY();
    // Putting it back on the limit before the step keeps the next frame inside the travel, so the
    // speed is not reversed twice. At 0.9 a frame the 96 points take about 107 frames each way.
    if (y >= bottom + kTravel) {
        setPositionY(bottom + kTravel);
        _verticalSpeed = -_verticalSpeed;
    } else if (y < bottom) {
        setPositionY(bottom);
        _verticalSpeed = -_verticalSpeed;
        throwOutBubbles();
    }
    setPositionY(getPositionY() + _verticalSpeed);
    if (_flipTimer > kFlipTime) {
        setFlippedX(!isFlippedX());
        _flipTimer = 0.0f;
    }
    _flipTimer += dt;
}

void ZUObjectPunchableBaddieBigFrog::throwOutBubbles() {
    if (_gameScene == nullptr) {
        return;
    }
    const engine::Vec2 cell = positionInSubBlocks();
    // With its cell at (10, 5) and a width of 3, the bubbles start at (11.5, 5), all at the same
    // point.
    const engine::Vec2 head(cell.x + sizeInSubBlocks().width / 2, cell.y);
    for (int i = 0; i < kBubblesPerLanding; ++i) {
        if (ZUObjectBaddieFrogBubble* bubble = ZUObjectBaddieFrogBubble::create()) {
            _gameScene->attachObject(bubble, head);
        }
    }
}
