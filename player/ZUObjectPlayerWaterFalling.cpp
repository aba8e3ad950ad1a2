/*
 * Runs the drop into a water room on one flag, _isFalling: while it is set, the overrides for
 * water, picture, input and death hold back the base class, and update watches for the first hit
 * on a floor or wall. That hit clears the flag and hands everything over to the base's swimming
 * behaviour.
 */
#include "player/ZUObjectPlayerWaterFalling.h"

#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"

bool ZUObjectPlayerWaterFalling::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::laddersOnly();
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(2.0f, 2.0f));
    _isFalling = true;
    _gravity *= kGravityShare;
    setSpriteFrame(kFallingIntoWaterFrame);
    return true;
}

void ZUObjectPlayerWaterFalling::setInWater(bool inWater) {
    if (!_isFalling) {
        ZUObjectPlayer::setInWater(inWater);
    }
}

void ZUObjectPlayerWaterFalling::setCurrentSpriteFrame() {
    if (!_isFalling) {
        ZUObjectPlayer::setCurrentSpriteFrame();
    }
}

void ZUObjectPlayerWaterFalling::processInput(bool fromTouch) {
    if (!_isFalling) {
        ZUObjectPlayer::processInput(fromTouch);
    }
}

bool ZUObjectPlayerWaterFalling::die(bool force) {
    return !_isFalling && ZUObjectPlayer::die(force);
}

void ZUObjectPlayerWaterFalling::update(float dt) {
    ZUObjectPlayer::update(dt);
    if (!_isFalling || !(_hitFloor || _hitWallLeft || _hitWallRight)) {
        return;
    }
    engine::Platform::instance().audio().playEffect(kLandingSound);
    // Cleared before setInWater is called, because the override above ignores the call while the
    // flag is set.
    _isFalling = false;
    setInWater(true);
    // Undoes the factor from init: a gravity of 1 is 0.25 during the fall and 1 again from here.
    _gravity /= kGravityShare;
    setInvincibilityCountdown(kLandingInvincibility);
}

void ZUObjectPlayerWaterFalling::onEnter() {
    ZUObjectPlayer::onEnter();
    if (_hudInputDelegate != nullptr) {
        _hudInputDelegate->showJump(false);
        _hudInputDelegate->resetTouches();
    }
}
