#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The hero dropping into a water room from above. Created through ZUObjectPlayer::createWithType;
// for now it sets up its size, speeds and pictures and moves as the plain player does.
class ZUObjectPlayerWaterFalling : public ZUObjectPlayer {
protected:
    friend class ZUObjectPlayer;
    ZUObjectPlayerWaterFalling() = default;
    bool init() override;
};
