#pragma once

#include <string>
#include <vector>

#include "player/ZUObjectPlayer.h"

// The pedal copter: flies by pedalling, one push per tap of jump. Created through
// ZUObjectPlayer::createWithType; for now it sets up its size, speeds and pictures and moves as the
// plain player does.
class ZUObjectPlayerCopter : public ZUObjectPlayer {
public:
    std::vector<std::string> eligibleTextures() const override;

protected:
    friend class ZUObjectPlayer;
    ZUObjectPlayerCopter() = default;
    bool init() override;
};
