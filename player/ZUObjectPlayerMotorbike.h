#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The motorbike: always heads right and never stops. Right speeds it up, left only slows it
// to its least speed, and the faster it goes the higher it jumps. It rides nose up in the
// air. A crash leaves the hero on foot, with no life lost (the play scene's business).
class ZUObjectPlayerMotorbike : public ZUObjectPlayer {
public:
    static constexpr float kAcceleration = 0.3f;
    static constexpr float kTopSpeed = 8.5f;
    static constexpr float kStartSpeed = 0.47f;
    // Once the bike has gone faster than this, it never goes slower again.
    static constexpr float kCruisingSpeed = 1.9f;
    static constexpr float kAirRotation = -10.0f;
    static constexpr int kCollisionColumns = 3;
    static constexpr const char* kEngineSound = "res/Sounds/MotorbikeEngine.wav";

    // A jump's upward speed: 5.25 at rest, 8.75 at the top speed.
    static float jumpSpeed(float velocityX) {
        return (velocityX < 0.0f ? -velocityX : velocityX) / kTopSpeed * 3.5f + 5.25f;
    }

    std::vector<std::string> eligibleTextures() const override;
    // The box is as wide as the bike, without the walker's extra column, at every size.
    void setSizeInSubBlocks(const engine::Size& size) override;
    void setCurrentSpriteFrame() override;
    void recordSafeRespawnPositions() override {}
    void jump() override;
    void moveLeft() override;
    void moveRight() override;
    void shudder() override {}
    bool die(bool force) override;
    void update(float dt) override;
    void onEntryFinished() override;
    void onExitStarted() override;

    float _minSpeed = kStartSpeed;
    bool _isFirstFrame = true;
    unsigned _engineSoundId = 0;

protected:
    friend struct engine::Access;
    ZUObjectPlayerMotorbike() = default;
    bool init() override;
};
