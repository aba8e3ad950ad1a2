#include "player/ZUObjectPlayerCopter.h"

bool ZUObjectPlayerCopter::init() {
    // Before the base's initialisation, which may already ask what the form can do.
    _capabilities = ZUPlayerCapabilities::none();
    if (!ZUObjectPlayer::init()) {
        return false;
    }
    setSizeInSubBlocks(engine::Size(3.0f, 4.0f));
    _collisionColumns = 4;
    _gravity = 0.10642857f;
    _punchDuration = 0.4f;
    return true;
}

std::vector<std::string> ZUObjectPlayerCopter::eligibleTextures() const {
    return {"CopterFrame00.png", "CopterFrame01.png", "CopterFrame02.png", "CopterFrame03.png",
            "FallingIntoWater.png"};
}
