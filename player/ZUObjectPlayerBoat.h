#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The boat: floats on a fixed water line and always heads right. Created through
// ZUObjectPlayer::createWithType; for now it sets up its size, speeds and pictures and moves as the
// plain player does.
class ZUObjectPlayerBoat : public ZUObjectPlayer {
public:
    std::vector<std::string> eligibleTextures() const override;

protected:
    friend class ZUObjectPlayer;
    ZUObjectPlayerBoat() = default;
    bool init() override;
};
