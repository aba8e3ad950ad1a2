#include "player/ZUObjectPlayerMotorbike.h"

bool ZUObjectPlayerMotorbike::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities{
        .copter = true, .motorbike = false, .fly = false, .ring = false, .ladder = false};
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

std::vector<std::string> ZUObjectPlayerMotorbike::eligibleTextures() const {
    return {"MotorbikeFrame00.png", "MotorbikeFrame01.png"};
}
