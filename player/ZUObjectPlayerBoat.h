#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The boat: floats on a fixed water line, bobbing through three frames, and always heads
// right; left only slows it to its least speed. Its punch is a shot that flies right and
// keeps to the boat's height. Crashing over a room entered by falling into water, it sinks
// into that room instead of leaving the hero on foot.
class ZUObjectPlayerBoat : public ZUObjectPlayer {
public:
    static constexpr float kWaterLineY = -312.0f;
    // Floating counts as standing on a floor, a hair above the line included.
    static constexpr float kFloatsBelowY = -311.999f;
    static constexpr float kAcceleration = 0.15f;
    static constexpr float kTopSpeed = 4.5f;
    static constexpr float kStartSpeed = 0.47f;
    // Once the boat has gone faster than this, it never goes slower again.
    static constexpr float kCruisingSpeed = 0.8f;
    static constexpr float kBobStep = 0.4f;
    static constexpr float kBobPhases = 3.0f;
    static constexpr float kShotSpeed = 8.0f;
    static constexpr float kPunchDuration = 0.4f;
    static constexpr unsigned int kSinkingFrame = 3;

    // A jump's upward speed: 4 at rest, 7.5 at the top speed.
    static float jumpSpeed(float velocityX) {
        return (velocityX < 0.0f ? -velocityX : velocityX) / kTopSpeed * 3.5f + 4.0f;
    }

    std::vector<std::string> eligibleTextures() const override;
    void setInWater(bool) override {}
    void update(float dt) override;
    void punch() override;
    bool isOnFloor() override;
    bool die(bool force) override;
    void moveLeft() override;
    void moveRight() override;
    void jump() override;
    void shudder() override {}
    void recordSafeRespawnPositions() override {}
    // The update picks the frame: bobbing on the water line, level in the air.
    void setCurrentSpriteFrame() override {}
    void onEntryFinished() override;

    engine::Vec2 _projectileOffset;
    engine::Vec2 _shotStartPosition;
    engine::Vec2 _shotFistPosition;
    float _minSpeed = kStartSpeed;
    float _bobTime = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectPlayerBoat() = default;
    bool init() override;
};
