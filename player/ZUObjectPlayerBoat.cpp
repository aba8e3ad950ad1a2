/*
 * Keeps a boat that always heads right afloat and flies its shot. The base update runs first each
 * frame; the boat's own update then moves the shot and lifts the boat back to the water line, so
 * both steps see the position after movement. The move methods change only the speed, between
 * _minSpeed and the top speed.
 */
#include "player/ZUObjectPlayerBoat.h"

#include <algorithm>
#include <cmath>

bool ZUObjectPlayerBoat::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::none();
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 2.0f));
    _collidesOnRight = false;
    _punchDuration = kPunchDuration;
    _friction = 1.0f;
    _velocityX = kStartSpeed;
    _minSpeed = kStartSpeed;
    return true;
}

std::vector<std::string> ZUObjectPlayerBoat::eligibleTextures() const {
    return {"BoatFrame02.png", "BoatFrame01.png", "BoatFrame00.png", kFallingIntoWaterFrame};
}

void ZUObjectPlayerBoat::update(float dt) {
    ZUObjectPlayer::update(dt);

    if (_fistSprite->isVisible()) {
        // Right through the room, at the height the boat has now against the shot's start.
        _projectileOffset = engine::Vec2(getPositionX() - _shotStartPosition.x,
                                         -(getPositionY() - _shotStartPosition.y));
        // The fist is a child of the boat, so the boat's speed is taken off: at 4.5 the local step
        // is 3.5, and the shot still gains 8 points in the room.
        _fistSprite->setPosition(_fistSprite->getPositionX() + kShotSpeed - _velocityX,
                                 _shotFistPosition.y + _projectileOffset.y);
        deliverShot();
    }

    const float y = getPositionY();
    // A jump starts from the line itself, so without the jumping test its upward speed would be
    // zeroed at once.
    if (!_isSinking && y <= kWaterLineY && !_isJumping) {
        const float rise = kWaterLineY - y;
        _fistSprite->setPositionY(_fistSprite->getPositionY() + rise);
        setPositionY(kWaterLineY);
        _velocityY = 0.0f;
        _bobTime += kBobStep;
        if (_bobTime >= kBobPhases) {
            _bobTime = 0.0f;
        }
        setTextureIndex(unsigned(_bobTime));
    } else {
        setTextureIndex(0);
    }
}

void ZUObjectPlayerBoat::punch() {
    // A repeated press must not overwrite the start positions that the shot in flight is measured
    // from.
    if (_isPunching) {
        return;
    }
    ZUObjectPlayer::punch();
    showFistAsShot();
    _shotStartPosition = getPosition();
    _shotFistPosition = _fistSprite->getPosition();
}

bool ZUObjectPlayerBoat::isOnFloor() {
    return ZUObjectPlayer::isOnFloor() || getPositionY() < kFloatsBelowY;
}

bool ZUObjectPlayerBoat::die(bool force) {
    return crashOrSink(force, kSinkingFrame);
}

void ZUObjectPlayerBoat::moveRight() {
    _velocityX = std::min(_velocityX + kAcceleration, kTopSpeed);
    // From the start speed the calls give 0.62, 0.77 and 0.92; the third passes 0.8 and raises the
    // least speed for good.
    if (_velocityX > kCruisingSpeed) {
        _minSpeed = kCruisingSpeed;
    }
}

void ZUObjectPlayerBoat::moveLeft() {
    _velocityX = std::max(_velocityX - kAcceleration, _minSpeed);
}

void ZUObjectPlayerBoat::jump() {
    _velocityY = jumpSpeed(_velocityX);
}

void ZUObjectPlayerBoat::onEntryFinished() {
    ZUObjectPlayer::onEntryFinished();
    if (_hudInputDelegate != nullptr) {
        _hudInputDelegate->showUp(false);
        _hudInputDelegate->showDown(false);
    }
}
