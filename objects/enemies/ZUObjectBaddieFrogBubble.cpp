/*
 * Drifts a deadly bubble along a straight line drawn at random when it first enters. onFirstEnter
 * fixes angle, speed and mirroring, and update then adds the same step on each call, without
 * scaling it by the frame time. The wobble is the one thing bubbles share, through s_wobbleTimer.
 */
#include "objects/enemies/ZUObjectBaddieFrogBubble.h"

#include <cmath>

#include "level/BWRoom.h"
#include "state/ZURandom.h"
#include "world/ZUWorld.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

float ZUObjectBaddieFrogBubble::s_wobbleTimer = 0.0f;

ZUObjectBaddieFrogBubble* ZUObjectBaddieFrogBubble::create() {
    return engine::make<ZUObjectBaddieFrogBubble>();
}

engine::Size ZUObjectBaddieFrogBubble::sizeInSubBlocks() const {
    return {1.0f, 1.0f};
}

std::vector<std::string> ZUObjectBaddieFrogBubble::eligibleTextures() const {
    return {kFrame};
}

bool ZUObjectBaddieFrogBubble::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

bool ZUObjectBaddieFrogBubble::collidedWithPlayer(ZUWorldPlayer*) {
    if (_gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return true;
}

void ZUObjectBaddieFrogBubble::onFirstEnter() {
    // A draw of 0 gives -45 degrees and a draw of 45 gives 0, straight up.
    _bubbleAngle = float(ZURandom::below(kAngleRange) - kAngleRange / 2);
    _bubbleSpeed = float(ZURandom::below(2)) + kSlowSpeed;
    setFlippedX(ZURandom::below(2) != 0);
    setFlippedY(ZURandom::below(2) != 0);
}

void ZUObjectBaddieFrogBubble::update(float dt) {
    const float angle = _bubbleAngle * kRadiansPerDegree;
    // Against the room's y axis, which is up.
    const BWRoom* room = _gameScene != nullptr ? _gameScene->room() : nullptr;
    const float up = room != nullptr ? -float(room->_yAxisSign) : 1.0f;
    // The angle is measured from the vertical, so sine goes to x and cosine to y: at 0 degrees the
    // whole speed goes upwards.
    setPosition(getPositionX() + std::sin(angle) * _bubbleSpeed,
                getPositionY() + std::cos(angle) * _bubbleSpeed * up);
    // The clock gains one frame time per updated bubble. With three bubbles it passes 0.25 about
    // every twelfth of a second, and only the bubble that finds it so wobbles, until its next
    // update.
    if (s_wobbleTimer > kWobbleTime) {
        setRotation(kWobbleRotation);
        setScale(kWobbleScale);
        s_wobbleTimer = 0.0f;
    } else {
        setRotation(0.0f);
        setScale(1.0f);
    }
    s_wobbleTimer += dt;
}
