#include "player/ZUObjectPlayerCopter.h"

bool ZUObjectPlayerCopter::init() {
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 4.0f));
    _collisionColumns = 4;
    _gravity = 0.10642857f;
    _punchDuration = 0.4f;
    return true;
}

bool ZUObjectPlayerCopter::canUseCopter() {
    return false;
}

bool ZUObjectPlayerCopter::canUseMotorbike() {
    return false;
}

bool ZUObjectPlayerCopter::canFly() {
    return false;
}

bool ZUObjectPlayerCopter::canUseRing() {
    return false;
}

bool ZUObjectPlayerCopter::canUseLadder() {
    return false;
}

std::vector<std::string> ZUObjectPlayerCopter::eligibleTextures() const {
    return {"CopterFrame00.png", "CopterFrame01.png", "CopterFrame02.png", "CopterFrame03.png",
            "FallingIntoWater.png"};
}
