#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The motorbike: always heads right and never stops. Created through
// ZUObjectPlayer::createWithType; for now it sets up its size, speeds and pictures and moves as the
// plain player does.
class ZUObjectPlayerMotorbike : public ZUObjectPlayer {
public:
    std::vector<std::string> eligibleTextures() const override;

protected:
    friend class ZUObjectPlayer;
    ZUObjectPlayerMotorbike() = default;
    bool init() override;
};
