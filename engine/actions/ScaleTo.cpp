/*
 * Interpolates the two scale factors of a node independently, from values read at the start to the
 * requested ones.
 */
#include "engine/actions/ScaleTo.h"

#include <cmath>
#include <new>

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    ScaleTo* action = new (std::nothrow) ScaleTo();
    return autoreleasedOrNull(action, action && action->init(duration, scaleX, scaleY));
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    // NaN and infinity are refused here, since an infinite end multiplied by t = 0 would set a NaN
    // scale in update.
    if (!initWithDuration(duration) || !std::isfinite(scaleX) || !std::isfinite(scaleY)) {
        return false;
    }
    _endX = scaleX;
    _endY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _startX = target->getScaleX();
        _startY = target->getScaleY();
    }
}

void ScaleTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // The stored end values are set directly, because start + (end - start) can be off by float
    // rounding.
    if (t >= 1.0f) {
        _target->setScaleX(_endX);
        _target->setScaleY(_endY);
        return;
    }
    _target->setScaleX(_startX + (_endX - _startX) * t);
    _target->setScaleY(_startY + (_endY - _startY) * t);
}

}  // namespace engine
