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

void ZUObjectPlayerWater::onEnter() {
    ZUObjectPlayer::onEnter();
    if (_hudInputDelegate != nullptr) {
        _hudInputDelegate->showJump(false);
    }
}

void ZUObjectPlayerWater::update(float dt) {
    ZUObjectPlayer::update(dt);
    if (getPositionY() > kHighestY) {
        setPositionY(kHighestY);
        _velocityY = 0.0f;
    }
}
