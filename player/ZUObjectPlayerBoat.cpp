#include "player/ZUObjectPlayerBoat.h"

bool ZUObjectPlayerBoat::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::none();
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

std::vector<std::string> ZUObjectPlayerBoat::eligibleTextures() const {
    return {"BoatFrame02.png", "BoatFrame01.png", "BoatFrame00.png", "FallingIntoWater.png"};
}
