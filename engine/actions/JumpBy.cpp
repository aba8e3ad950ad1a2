/*
 * Adds a straight move and a hop arc to an origin that absorbs outside moves. Each update compares
 * the node's position with the one read back after the previous update and shifts the origin by
 * the difference.
 */
#include "engine/actions/JumpBy.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    JumpBy* action = new (std::nothrow) JumpBy();
    return autoreleasedOrNull(action, action && action->init(duration, delta, height, jumps));
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    if (!initWithDuration(duration) || jumps < 0 || !std::isfinite(height)) {
        return false;
    }
    _delta = delta;
    _height = height;
    _jumps = jumps;
    return true;
}

float JumpBy::hopHeight(float t, float height, int jumps) {
    // Two hops of height 40 at t = 0.25 give f = 0.5 and the peak, 40; at t = 1 f wraps to 0. Zero
    // jumps keep f at 0.
    float f = std::fmod(t * static_cast<float>(jumps), 1.0f);
    return height * 4.0f * f * (1.0f - f);
}

void JumpBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _origin = target->getPosition();
        _lastPosition = _origin;
    }
}

void JumpBy::update(float t) {
    if (_target == nullptr) {
        return;
    }
    _origin += _target->getPosition() - _lastPosition;
    Vec2 along = _delta * t;
    _target->setPosition(_origin + Vec2(along.x, along.y + hopHeight(t, _height, _jumps)));
    // Read back, so a position the node altered on setting is not counted as an outside move.
    _lastPosition = _target->getPosition();
}

}  // namespace engine
