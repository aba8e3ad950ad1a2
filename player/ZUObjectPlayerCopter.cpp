/*
 * Flies a copter by single taps against light gravity. Input is where the vertical speed gets its
 * push and its limits, and where a touched ceiling turns into death; the pedal power left by the
 * taps also drives the rotor picture. The shot is moved after the base update, once the copter's
 * own speeds for the frame are known.
 */
#include "player/ZUObjectPlayerCopter.h"

#include <algorithm>
#include <cmath>

#include "world/ZUWorld.h"

namespace {

// The rotor's step a frame, from pedalling and speed.
constexpr float kRotorPerPedal = 1.0f / 8.5f;
constexpr float kRotorPerSpeed = 1.0f / 35.0f;
constexpr float kSlowestRotor = 0.02f;
constexpr float kFastestRotor = 0.2f;
constexpr float kRotorPhases = 4.0f;

}  // namespace

bool ZUObjectPlayerCopter::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::none();
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 4.0f));
    // This is the copter's own kGravity, which hides the base's constant of the same name.
    _gravity = kGravity;
    _punchDuration = kPunchDuration;
    return true;
}

std::vector<std::string> ZUObjectPlayerCopter::eligibleTextures() const {
    return {"CopterFrame00.png", "CopterFrame01.png", "CopterFrame02.png", "CopterFrame03.png",
            kFallingIntoWaterFrame};
}

void ZUObjectPlayerCopter::moveRight() {
    ZUObjectPlayer::moveRight();
    _velocityX = std::clamp(_velocityX, -kTopSpeedX, kTopSpeedX);
}

void ZUObjectPlayerCopter::moveLeft() {
    ZUObjectPlayer::moveLeft();
    _velocityX = std::clamp(_velocityX, -kTopSpeedX, kTopSpeedX);
}

void ZUObjectPlayerCopter::processInput(bool fromTouch) {
    ZUObjectPlayer::processInput(fromTouch);
    // Only a new press pedals; the frame's own call comes with false.
    if (fromTouch && isJumpHeld()) {
        _velocityY += kPedalPush;
        _pedalPower += kPedalPush;
    }
    _pedalPower *= kPedalDecay;
    // Limits the fall as well as the climb: a tap at -2 gives 0.5, while one at 3 would give 5.5
    // and is cut to 3.6.
    _velocityY = std::clamp(_velocityY, kLowestSpeedY, kHighestSpeedY);
    if (getPositionY() > kCeilingY) {
        setPositionY(kCeilingY);
        _velocityY = 0.0f;
    }
    // Only the ceiling flag kills. Being stopped at the height limit above does not set it, so
    // flying along the room's top is harmless.
    if (_hitCeiling && _gameScene != nullptr) {
        _gameScene->playerDie();
    }
}

bool ZUObjectPlayerCopter::die(bool force) {
    return crashOrSink(force, kSinkingFrame);
}

void ZUObjectPlayerCopter::punch() {
    if (_isPunching) {
        return;
    }
    ZUObjectPlayer::punch();
    showFistAsShot();
    // The direction is fixed when the shot is fired; turning the copter later does not change this
    // speed.
    _projectileSpeed = isFlippedX() ? -kProjectileSpeed : kProjectileSpeed;
}

void ZUObjectPlayerCopter::update(float dt) {
    ZUObjectPlayer::update(dt);
    if (_fistSprite->isVisible()) {
        // Against the copter's own motion: the shot keeps its height and speed in the room.
        _fistSprite->setPosition(_fistSprite->getPosition() +
                                 engine::Vec2(_projectileSpeed - _velocityX, -_velocityY));
        deliverShot();
    }
}

void ZUObjectPlayerCopter::setCurrentSpriteFrame() {
    // One tap leaves a pedal power of 2 after its first decay, which alone asks for about 0.24 and
    // is capped at 0.2, some 20 frames a turn. At rest the least step still turns the rotor, in
    // about 200 frames.
    const float step =
        std::clamp(_pedalPower * kRotorPerPedal +
                       (std::fabs(_velocityY) + std::fabs(_velocityX)) * kRotorPerSpeed,
                   kSlowestRotor, kFastestRotor);
    _animationTime += step;
    if (_animationTime >= kRotorPhases) {
        _animationTime = 0.0f;
    }
    // The wrap at 4 keeps the index on the four rotor pictures and off the water-fall frame that
    // follows them.
    setTextureIndex(unsigned(_animationTime));
}

void ZUObjectPlayerCopter::onEntryFinished() {
    ZUObjectPlayer::onEntryFinished();
    if (_hudInputDelegate != nullptr) {
        _hudInputDelegate->showUp(false);
        _hudInputDelegate->showDown(false);
    }
}
