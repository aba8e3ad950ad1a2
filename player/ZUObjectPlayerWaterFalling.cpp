#include "player/ZUObjectPlayerWaterFalling.h"

bool ZUObjectPlayerWaterFalling::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::laddersOnly();
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(2.0f, 2.0f));
    _gravity *= 0.25f;
    return true;
}
