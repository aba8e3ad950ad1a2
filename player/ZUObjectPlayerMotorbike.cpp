/*
 * Drives a motorbike that rolls right without pause, tilts in the air and carries an engine sound
 * from entering a room to leaving it. The base update moves it and settles whether it stands on a
 * floor; the wheels and the tilt both follow from that answer. Steering changes only the speed,
 * above a least speed that rises once.
 */
#include "player/ZUObjectPlayerMotorbike.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"

namespace {

// The wheels turn with the speed, up to nearly a frame a frame.
constexpr float kWheelPhasePerSpeed = 1.0f / 2.5f;
constexpr float kMostWheelPhase = 0.9f;
constexpr float kWheelPhases = 2.0f;

}  // namespace

bool ZUObjectPlayerMotorbike::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities{
        .copter = true, .motorbike = false, .fly = false, .ring = false, .ladder = false};
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 3.0f));
    _collidesOnRight = false;
    // No speed is lost to friction, so the bike keeps its pace with no button held.
    _friction = 1.0f;
    _velocityX = kStartSpeed;
    _minSpeed = kStartSpeed;
    _isFirstFrame = true;
    return true;
}

std::vector<std::string> ZUObjectPlayerMotorbike::eligibleTextures() const {
    return {"MotorbikeFrame00.png", "MotorbikeFrame01.png"};
}

void ZUObjectPlayerMotorbike::setSizeInSubBlocks(const engine::Size& size) {
    ZUObjectPlayer::setSizeInSubBlocks(size);
    // The base has just derived a column count from the width, 4 for a width of 3; this must come
    // after it to take effect.
    _collisionColumns = kCollisionColumns;
}

void ZUObjectPlayerMotorbike::setCurrentSpriteFrame() {
    if (!isOnFloor()) {
        return;
    }
    // Below one frame a step, so neither wheel picture is skipped: at full rate the phase runs
    // 0.9, 1.8, then back to 0. The cap is reached at a speed of 2.25.
    _animationTime += std::min(std::fabs(_velocityX) * kWheelPhasePerSpeed, kMostWheelPhase);
    if (_animationTime >= kWheelPhases) {
        _animationTime = 0.0f;
    }
    setTextureIndex(unsigned(_animationTime));
}

void ZUObjectPlayerMotorbike::jump() {
    _velocityY = jumpSpeed(_velocityX);
}

void ZUObjectPlayerMotorbike::moveRight() {
    _velocityX = std::min(_velocityX + kAcceleration, kTopSpeed);
    // Nothing here lowers _minSpeed again, so braking afterwards stops at the cruising speed.
    if (_velocityX > kCruisingSpeed) {
        _minSpeed = kCruisingSpeed;
    }
}

void ZUObjectPlayerMotorbike::moveLeft() {
    _velocityX = std::max(_velocityX - kAcceleration, _minSpeed);
}

bool ZUObjectPlayerMotorbike::die(bool force) {
    // A refused death, such as while invincible or already dead, must not set off the explosions.
    if (!ZUObjectPlayer::die(force)) {
        return false;
    }
    playExplosionPattern();
    return true;
}

void ZUObjectPlayerMotorbike::update(float dt) {
    ZUObjectPlayer::update(dt);
    // The first update stays level even if no floor has been found yet, so the bike does not
    // appear tilted on arrival.
    setRotation(isOnFloor() || _isFirstFrame ? 0.0f : kAirRotation);
    _isFirstFrame = false;
}

void ZUObjectPlayerMotorbike::onEntryFinished() {
    ZUObjectPlayer::onEntryFinished();
    if (_hudInputDelegate != nullptr) {
        _hudInputDelegate->showUp(false);
        _hudInputDelegate->showDown(false);
        _hudInputDelegate->showPunch(false);
    }
    engine::Audio& audio = engine::Platform::instance().audio();
    // Stopping the stored sound first keeps a second entry from leaving an engine running whose id
    // is lost.
    audio.stopEffect(_engineSoundId);
    _engineSoundId = audio.playEffect(kEngineSound, true);
}

void ZUObjectPlayerMotorbike::onExitStarted() {
    ZUObjectPlayer::onExitStarted();
    engine::Platform::instance().audio().stopEffect(_engineSoundId);
    _engineSoundId = 0;
}
