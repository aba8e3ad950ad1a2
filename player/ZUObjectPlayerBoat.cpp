#include "player/ZUObjectPlayerBoat.h"

bool ZUObjectPlayerBoat::init() {
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 2.0f));
    _collisionColumns = 4;
    _collidesOnRight = false;
    _punchDuration = 0.4f;
    _friction = 1.0f;
    _velocityX = 0.47f;
    return true;
}

bool ZUObjectPlayerBoat::canUseCopter() {
    return false;
}

bool ZUObjectPlayerBoat::canUseMotorbike() {
    return false;
}

bool ZUObjectPlayerBoat::canFly() {
    return false;
}

bool ZUObjectPlayerBoat::canUseRing() {
    return false;
}

bool ZUObjectPlayerBoat::canUseLadder() {
    return false;
}

std::vector<std::string> ZUObjectPlayerBoat::eligibleTextures() const {
    return {"BoatFrame02.png", "BoatFrame01.png", "BoatFrame00.png", "FallingIntoWater.png"};
}
