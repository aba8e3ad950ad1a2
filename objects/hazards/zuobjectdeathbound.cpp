/*
 * Turns contact into death by asking the scene for it, and narrows the box that counts as contact.
 * A touch is reported as handled even without a scene.
 */
#include "objects/hazards/zuobjectdeathbound.h"

#include "world/ZUWorld.h"

zuobjectdeathbound* zuobjectdeathbound::create() {
    return engine::make<zuobjectdeathbound>();
}

bool zuobjectdeathbound::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool zuobjectdeathbound::collidedWithPlayer(ZUWorldPlayer*) {
    if (_gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return true;
}

engine::Rect zuobjectdeathbound::contactBoxOf(const engine::Rect& box) const {
    return insetContactBox(box);
}
