/*
 * Flies in a straight line towards the place where the player was when the leaf first entered.
 * onEnter works out _leafVelocity once, and update adds it on each call whatever the frame time. A
 * velocity of zero, the initial value, leaves the leaf hanging.
 */
#include "objects/enemies/ZUObjectBaddieMonkeyLeaf.h"

#include <cmath>

#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

ZUObjectBaddieMonkeyLeaf* ZUObjectBaddieMonkeyLeaf::create() {
    return engine::make<ZUObjectBaddieMonkeyLeaf>();
}

engine::Size ZUObjectBaddieMonkeyLeaf::sizeInSubBlocks() const {
    return {0.0f, 0.0f};
}

std::vector<std::string> ZUObjectBaddieMonkeyLeaf::eligibleTextures() const {
    return {"MonkeyLeaf.png"};
}

bool ZUObjectBaddieMonkeyLeaf::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectBaddieMonkeyLeaf::collidedWithPlayer(ZUWorldPlayer* player) {
    if (player != nullptr && player->playerType() != kZUObjectPlayerTypeMotorbike &&
        _gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return false;
}

void ZUObjectBaddieMonkeyLeaf::update(float) {
    setPosition(getPosition() + _leafVelocity);
}

void ZUObjectBaddieMonkeyLeaf::onEnter() {
    ZUObject::onEnter();
    setScale(kScale);
    if (_isAimed) {
        return;
    }
    // Set before the target is looked up, so an entry without a player uses up the aim as well and
    // a later entry does not try again.
    _isAimed = true;
    ZUWorldPlayer* player = _gameScene != nullptr ? _gameScene->player() : nullptr;
    ZUObject* target = player != nullptr ? player->playerObject() : nullptr;
    if (target == nullptr) {
        return;  // nobody to aim at: it stays where it is
    }
    const engine::Vec2 to = target->getPosition() - getPosition();
    const float length = std::hypot(to.x, to.y);
    // A leaf thrown from right on top of the player has no direction to take.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    // Dividing by the length makes the speed the same at any distance: a player 30 points across
    // and 40 up or down is 50 away, which gives steps of 0.66 and 0.88, together 1.1.
    _leafVelocity = engine::Vec2(to.x / length * kSpeed, to.y / length * kSpeed);
}
