/*
 * Swims an enemy to and fro on the pacing base while its height follows a cosine around the level
 * stored on first entry.
 */
#include "objects/enemies/ZUObjectPunchableBaddieBigFish.h"

#include <cmath>

#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectPunchableBaddieBigFish* ZUObjectPunchableBaddieBigFish::create() {
    return engine::make<ZUObjectPunchableBaddieBigFish>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieBigFish, ZUObjectPunchableBaddieBigFish)

bool ZUObjectPunchableBaddieBigFish::init() {
    if (!ZUObjectpunchablebaddiepacing::init()) {
        return false;
    }
    _paceSpeed = kPaceSpeed;
    // 2 + 1 = 3 rows, one more than its height.
    _wallScanRows = ZUGridView::wholeCells(sizeInSubBlocks().height) + 1;
    return true;
}

engine::Size ZUObjectPunchableBaddieBigFish::sizeInSubBlocks() const {
    return {3.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieBigFish::eligibleTextures() const {
    return {"BigFish00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieBigFish::patrolAnimationFrameNames() const {
    return {"BigFish00.png", "BigFish01.png"};
}

void ZUObjectPunchableBaddieBigFish::onFirstEnter() {
    // Must be stored before the first moveAfterPacing, or the swing would centre on height 0.
    _baseY = getPositionY();
}

void ZUObjectPunchableBaddieBigFish::moveAfterPacing() {
    // Set from _baseY rather than added to the current height, so rounding never makes the swing
    // drift. At time 0 the cosine is 1, so the first step puts it 48 points up.
    setPositionY(_baseY + _swimAmplitude * std::cos(_swimTime * _swimFrequency));
    _swimTime = float(double(_swimTime) + kSwimClockStep);
}
