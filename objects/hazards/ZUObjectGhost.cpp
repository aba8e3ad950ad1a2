/*
 * Runs a ghost that waits, then hunts the player. onFirstEnter starts a timer that ends in
 * becomeDeadly, and _isDeadly gates both the chase in update and the kill in collidedWithPlayer.
 */
#include "objects/hazards/ZUObjectGhost.h"

#include <climits>

#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObjectGhost* ZUObjectGhost::create() {
    return engine::make<ZUObjectGhost>();
}

bool ZUObjectGhost::init() {
    if (!ZUObject::init()) {
        return false;
    }
    _isDeadly = false;
    return true;
}

std::vector<std::string> ZUObjectGhost::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectGhost::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectGhost::collidedWithPlayer(ZUWorldPlayer*) {
    if (!_isDeadly) {
        return false;
    }
    if (_gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return true;
}

void ZUObjectGhost::onEnter() {
    ZUObject::onEnter();
    setLocalZOrder(INT_MAX);
}

void ZUObjectGhost::onFirstEnter() {
    scheduleOnce([this](float) { becomeDeadly(); }, kHarmlessTime, kBecomeDeadlyKey);
    engine::Platform::instance().audio().playEffect(kSound);
}

void ZUObjectGhost::becomeDeadly() {
    _isDeadly = true;
}

void ZUObjectGhost::update(float) {
    // While harmless or without a player to follow, the ghost also skips the screen test below, so
    // it is not removed then.
    if (!_isDeadly || _player == nullptr || _player->playerObject() == nullptr) {
        return;
    }
    engine::Vec2 step = (_player->playerObject()->getPosition() - getPosition()) * kChaseShare;
    const float length = step.length();
    // At 200 points the 2 % step is 4 points; at 30 it would be 0.6 and is stretched to 1. A zero
    // length is left out, as it would divide by zero.
    if (length > 0.0f && length < kMinStep) {
        step *= kMinStep / length;
    }
    setFlippedX(step.x > 0.0f);
    setPosition(getPosition() + step);
    if (_gameScene != nullptr && !_gameScene->objectIsOnScreen(this, false)) {
        // Kept last, since nothing may touch the ghost once it has left its parent.
        removeFromParent();
    }
}
