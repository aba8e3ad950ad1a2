#include "player/ZUObjectPlayerWaterFalling.h"

bool ZUObjectPlayerWaterFalling::init() {
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(2.0f, 2.0f));
    _gravity *= 0.25f;
    return true;
}

bool ZUObjectPlayerWaterFalling::canUseCopter() {
    return false;
}

bool ZUObjectPlayerWaterFalling::canUseMotorbike() {
    return false;
}

bool ZUObjectPlayerWaterFalling::canFly() {
    return false;
}

bool ZUObjectPlayerWaterFalling::canUseRing() {
    return false;
}
