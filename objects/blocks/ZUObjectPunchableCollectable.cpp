/*
 * Hands the item of a punched object to the player who touches it. collidedWithPlayer delivers the
 * item first, then either removes the object or marks it as flying. From then on update moves it
 * toward its counter and finally removes it, so the flight is only for show.
 */
#include "objects/blocks/ZUObjectPunchableCollectable.h"

#include <optional>

#include "level/BWObjDesc.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

namespace {

bool fliesToHud(int item) {
    return item == kZUCollectableItemLife || item == kZUCollectableItemCoin;
}

}  // namespace

bool ZUObjectPunchableCollectable::init() {
    if (!ZUObjectPunchable::init()) {
        return false;
    }
    _item = kZUCollectableItemRing;
    return true;
}

bool ZUObjectPunchableCollectable::collidedWithPlayer(ZUWorldPlayer* player) {
    if (player == nullptr || _punchState != kPunchStatePunched) {
        // A motorbike still breaks an intact block.
        ZUObjectPunchable::collidedWithPlayer(player);
        return false;
    }
    player->collectItem(eZUCollectableItem(_item));
    // Taken for good: otherwise a life or bag the file placed comes back after every death
    // and every re-entry.
    if (_objDesc != nullptr) {
        _objDesc->_isActive = false;
    }
    if (fliesToHud(_item)) {
        setScale(kTakenScale);
        // No longer punched, so touches during the flight fail the test at the top and cannot give
        // the item twice.
        _punchState = kPunchStateTaken;
        _isFlyingToHud = true;
        ZUObjectPunchable::collidedWithPlayer(player);
        return true;
    }
    ZUObjectPunchable::collidedWithPlayer(player);
    removeFromParent();
    return true;
}

void ZUObjectPunchableCollectable::update(float) {
    if (!_isFlyingToHud || !fliesToHud(_item) || _gameScene == nullptr || getParent() == nullptr) {
        return;
    }
    const std::optional<engine::Vec2> counter = _item == kZUCollectableItemCoin
                                                    ? _gameScene->coinCounterPosition()
                                                    : _gameScene->lifeCounterPosition();
    if (!counter) {
        return;
    }
    // setPosition works in the parent's space, so the counter's position is brought there first.
    const engine::Vec2 target = getParent()->convertToNodeSpace(*counter);
    const engine::Vec2 way = target - getPosition();
    // Compares squares: a way of (6, 5) gives 61, under 64, and ends the flight, while (6, 6)
    // gives 72 and flies on.
    if (way.x * way.x + way.y * way.y < kArrivalDistance * kArrivalDistance) {
        removeFromParent();
        return;
    }
    // From 100 points away the distances run 90, 81, 72.9, shrinking without reaching zero, which
    // is why the arrival test is needed.
    setPosition(getPosition() + way * kFlightShare);
}
