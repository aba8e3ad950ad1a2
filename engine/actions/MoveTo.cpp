/*
 * Sets a node's position on a straight line between a start point, read anew when the action
 * starts, and a fixed destination.
 */
#include "engine/actions/MoveTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveTo* MoveTo::create(float duration, const Vec2& destination) {
    MoveTo* action = new (std::nothrow) MoveTo();
    return autoreleasedOrNull(action, action && action->init(duration, destination));
}

bool MoveTo::init(float duration, const Vec2& destination) {
    if (!initWithDuration(duration)) {
        return false;
    }
    _destination = destination;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _start = target->getPosition();
    }
}

void MoveTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // From t = 1 the stored destination is used, as float rounding in the sum could miss it
    // slightly.
    _target->setPosition(t >= 1.0f ? _destination : _start + (_destination - _start) * t);
}

}  // namespace engine
