#include "player/ZUObjectPlayerWater.h"

bool ZUObjectPlayerWater::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::laddersOnly();
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setInWater(true);
    setTextureIndex(kFrameSwim0);
    return true;
}
