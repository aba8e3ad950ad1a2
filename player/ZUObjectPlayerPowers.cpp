// ZUObjectPlayer's punches, items, timed powers and death.
#include "player/ZUObjectPlayer.h"

bool ZUObjectPlayer::die(bool force) {
    if (_isFlying) {
        setIsFlying(false);
    }
    if (_isInvincible && !force) {
        return false;
    }
    if (_fistSprite != nullptr) {
        _fistSprite->setVisible(false);
    }
    if (_heldFistSprite != nullptr) {
        _heldFistSprite->setVisible(false);
    }
    _isPunching = false;
    setAlive(false);
    setOpacity(128);
    // The float-up frame is the standing size; the water and ducking flags themselves stay.
    if (_isInWater || _isDucking) {
        setSizeInSubBlocks(kStandingSize);
    }
    setSpriteFrame("FloatUpToHeaven00.png");
    setShowSuggestedVehicleBubble(false);
    return true;
}

void ZUObjectPlayer::shudder() {}

void ZUObjectPlayer::punch() {}

void ZUObjectPlayer::updateRingPunch() {}

void ZUObjectPlayer::updateFlightProgressBar() {}

void ZUObjectPlayer::setIsFlying(bool flying) {
    _isFlying = flying;
}
