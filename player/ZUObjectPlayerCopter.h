#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The pedal copter: light gravity, one push up per new tap of jump (holding does not keep
// climbing), at least three rows below the room's top, and dead on touching a ceiling. Its
// punch is a shot that flies on through the room at its own height. Crashing over a room
// entered by falling into water, it sinks into that room instead of leaving the hero on foot.
class ZUObjectPlayerCopter : public ZUObjectPlayer {
public:
    static constexpr float kGravity = 0.10642857f;
    static constexpr float kPedalPush = 2.5f;
    static constexpr float kPedalDecay = 0.8f;
    static constexpr float kLowestSpeedY = -2.0f;
    static constexpr float kHighestSpeedY = 3.6f;
    static constexpr float kTopSpeedX = 3.0f;
    static constexpr float kCeilingY = -48.0f;
    static constexpr float kPunchDuration = 0.4f;
    static constexpr unsigned int kSinkingFrame = 4;

    std::vector<std::string> eligibleTextures() const override;
    void moveRight() override;
    void moveLeft() override;
    void processInput(bool fromTouch) override;
    void recordSafeRespawnPositions() override {}
    bool die(bool force) override;
    void shudder() override {}
    void punch() override;
    void update(float dt) override;
    void setCurrentSpriteFrame() override;
    void onEntryFinished() override;

    float _pedalPower = 0.0f;
    // The shot's speed is the player's _projectileSpeed: ±8 by the facing.

protected:
    friend struct engine::Access;
    ZUObjectPlayerCopter() = default;
    bool init() override;
};
