#include "player/ZUObjectPlayerWater.h"

bool ZUObjectPlayerWater::init() {
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setInWater(true);
    setTextureIndex(kFrameSwim0);
    return true;
}

bool ZUObjectPlayerWater::canUseCopter() {
    return false;
}

bool ZUObjectPlayerWater::canUseMotorbike() {
    return false;
}

bool ZUObjectPlayerWater::canFly() {
    return false;
}

bool ZUObjectPlayerWater::canUseRing() {
    return false;
}
