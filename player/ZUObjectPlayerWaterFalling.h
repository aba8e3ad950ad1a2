#pragma once

#include "player/ZUObjectPlayer.h"

// The hero dropping into a water room from above, at a quarter of the usual gravity. Until
// the first floor or wall it takes no input, keeps its picture, ignores the water and cannot
// die; from that touch on it swims, invincible for a few seconds.
class ZUObjectPlayerWaterFalling : public ZUObjectPlayer {
public:
    static constexpr float kGravityShare = 0.25f;
    static constexpr float kLandingInvincibility = 3.0f;
    static constexpr const char* kLandingSound = "res/Sounds/Block Fall Apart 3.wav";

    void setInWater(bool inWater) override;
    void setCurrentSpriteFrame() override;
    void processInput(bool fromTouch) override;
    bool die(bool force) override;
    void update(float dt) override;
    void onEnter() override;

    bool _isFalling = true;

protected:
    friend struct engine::Access;
    ZUObjectPlayerWaterFalling() = default;
    bool init() override;
};
