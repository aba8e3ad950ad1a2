#include "engine/actions/MoveBy.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    MoveBy* action = new (std::nothrow) MoveBy();
    return autoreleasedOrNull(action, action && action->init(duration, delta));
}

bool MoveBy::init(float duration, const Vec2& delta) {
    if (!initWithDuration(duration)) {
        return false;
    }
    _delta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _origin = target->getPosition();
        _lastPosition = _origin;
    }
}

void MoveBy::update(float t) {
    if (_target == nullptr) {
        return;
    }
    _origin += _target->getPosition() - _lastPosition;
    _target->setPosition(_origin + _delta * t);
    // What the node kept: a setter that snaps must not be taken for an outside move.
    _lastPosition = _target->getPosition();
}

}  // namespace engine
