/*
 * Places the node on a straight line from its starting position to a fixed destination, with the
 * hop arc added to y. Each position is computed afresh from the stored start, so moves made by
 * others during the jump are overwritten at the next update.
 */
#include "engine/actions/JumpTo.h"

#include <cmath>
#include <new>

#include "engine/actions/JumpBy.h"
#include "engine/scene/Node.h"

namespace engine {

JumpTo* JumpTo::create(float duration, const Vec2& destination, float height, int jumps) {
    JumpTo* action = new (std::nothrow) JumpTo();
    return autoreleasedOrNull(action, action && action->init(duration, destination, height, jumps));
}

bool JumpTo::init(float duration, const Vec2& destination, float height, int jumps) {
    if (!initWithDuration(duration) || jumps < 0 || !std::isfinite(height)) {
        return false;
    }
    _destination = destination;
    _height = height;
    _jumps = jumps;
    return true;
}

void JumpTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _start = target->getPosition();
    }
}

void JumpTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // Set directly, because start + (destination − start) can miss the destination by float
    // rounding.
    if (t >= 1.0f) {
        _target->setPosition(_destination);
        return;
    }
    Vec2 along = _start + (_destination - _start) * t;
    // One hop of height 20 from y = 0 to y = 100 is at 50 + 20 = 70 when t = 0.5.
    _target->setPosition(along.x, along.y + JumpBy::hopHeight(t, _height, _jumps));
}

}  // namespace engine
