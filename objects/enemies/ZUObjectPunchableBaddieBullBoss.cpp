/*
 * Runs a boss back and forth over the last window's width of its room and counts the punches it
 * takes. Every punch changes _runSpeed, which update applies on the next frame, and the last one
 * passes to the base's death. Leaving the room is what produces the hamburger, so removeFromParent
 * carries the end of the level.
 */
#include "objects/enemies/ZUObjectPunchableBaddieBullBoss.h"

#include "engine/base/RefPtr.h"
#include "level/BWObjDesc.h"
#include "objects/puzzles/ZUObjectHamburger.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableBaddieBullBoss* ZUObjectPunchableBaddieBullBoss::create() {
    return engine::make<ZUObjectPunchableBaddieBullBoss>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieBullBoss, ZUObjectPunchableBaddieBullBoss)

bool ZUObjectPunchableBaddieBullBoss::init() {
    if (!ZUObjectPunchableBaddie::init()) {
        return false;
    }
    _runSpeed = kStartSpeed;
    return true;
}

engine::Size ZUObjectPunchableBaddieBullBoss::sizeInSubBlocks() const {
    return {4.0f, 3.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieBullBoss::eligibleTextures() const {
    return {"BullFrame00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieBullBoss::patrolAnimationFrameNames() const {
    return {"BullFrame00.png", "BullFrame01.png"};
}

bool ZUObjectPunchableBaddieBullBoss::gotPunched() {
    // Applied before the count is checked, so the speed goes −1.5, 2.1, −2.94, 4.12 over the first
    // three punches.
    _runSpeed *= kPunchSpeedFactor;
    const int before = _hitsTaken++;
    // The counts before the punch, 0, 1 and 2, stop here; the fourth punch finds 3 and goes on to
    // the death.
    if (before < kHitsToKill - 1) {
        return true;
    }
    ZUObjectPunchableBaddie::gotPunched();
    // The boss is the level's end: a room built again must have it again.
    if (_objDesc != nullptr) {
        _objDesc->_isActive = true;
    }
    return true;
}

void ZUObjectPunchableBaddieBullBoss::update(float) {
    if (_gameScene == nullptr) {
        return;
    }
    // The right edge is in room points and the window's width in window points: they agree
    // only at scale 1, so the run's length follows the window.
    const float right = ZUGridView::kSubBlockSize * _gameScene->gridView().sizeInSubBlocks().width;
    const float window = _gameScene->windowSize().width;
    // The distance from the position to the edge, taking the anchor as the centre. In a room 960
    // points wide with a 480-point window and a half width of 32, x stays between 512 and 928.
    const float halfWidth = getAnchorPointInPoints().x * getScaleX();
    float x = getPositionX() + _runSpeed;
    if (x + halfWidth > right) {
        x = right - halfWidth;
        _runSpeed = -_runSpeed;
        setFlippedX(false);
    }
    if (x - halfWidth < right - window) {
        x = right - window + halfWidth;
        _runSpeed = -_runSpeed;
        setFlippedX(true);
    }
    setPositionX(x);
}

// The removal itself is the trigger, not the hit count: taking the boss out of its parent for
// another reason leaves a burger too.
void ZUObjectPunchableBaddieBullBoss::removeFromParent() {
    // Only a boss that leaves a room leaves a burger behind.
    if (getParent() == nullptr) {
        return;
    }
    // The parent may hold the last reference, and _gameScene is still read after the removal. The
    // cell is taken first, while the boss is still in its room.
    engine::RefPtr<ZUObjectPunchableBaddieBullBoss> keep(this);
    const engine::Vec2 cell = positionInSubBlocks();
    const engine::Size size = sizeInSubBlocks();
    ZUObjectPunchableBaddie::removeFromParent();
    ZUObjectHamburger* burger = ZUObjectHamburger::create();
    if (_gameScene == nullptr || burger == nullptr) {
        return;
    }
    burger->setTextureIndex(0);
    _gameScene->attachObject(burger,
                             engine::Vec2(cell.x + size.width / 2.0f, cell.y + size.height / 2.0f));
}
