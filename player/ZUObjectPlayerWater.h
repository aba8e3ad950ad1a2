#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The swimming form: the hero in a water room from the start. Created through
// ZUObjectPlayer::createWithType; for now it sets up its size, speeds and pictures and moves as the
// plain player does.
class ZUObjectPlayerWater : public ZUObjectPlayer {
protected:
    friend class ZUObjectPlayer;
    ZUObjectPlayerWater() = default;
    bool init() override;
};
