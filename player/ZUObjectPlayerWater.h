#pragma once

#include "player/ZUObjectPlayer.h"

// The swimming form: the hero in a water room from the start. It swims as the player does
// in water, without the jump button, and never rises above the room's top row.
class ZUObjectPlayerWater : public ZUObjectPlayer {
public:
    static constexpr float kHighestY = -16.0f;

    void update(float dt) override;
    void onEnter() override;

protected:
    friend struct engine::Access;
    ZUObjectPlayerWater() = default;
    bool init() override;
};
