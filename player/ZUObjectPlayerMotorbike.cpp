#include "player/ZUObjectPlayerMotorbike.h"

bool ZUObjectPlayerMotorbike::init() {
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 3.0f));
    // The bike's box is its width, without the extra column.
    _collisionColumns = 3;
    _collidesOnRight = false;
    _friction = 1.0f;
    _velocityX = 0.47f;
    return true;
}

bool ZUObjectPlayerMotorbike::canUseMotorbike() {
    return false;
}

bool ZUObjectPlayerMotorbike::canFly() {
    return false;
}

bool ZUObjectPlayerMotorbike::canUseRing() {
    return false;
}

bool ZUObjectPlayerMotorbike::canUseLadder() {
    return false;
}

std::vector<std::string> ZUObjectPlayerMotorbike::eligibleTextures() const {
    return {"MotorbikeFrame00.png", "MotorbikeFrame01.png"};
}
