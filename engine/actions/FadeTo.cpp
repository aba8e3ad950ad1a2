/*
 * Reads the opacity when it starts and blends from it to a fixed end value on each update.
 */
#include "engine/actions/FadeTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    FadeTo* action = new (std::nothrow) FadeTo();
    return autoreleasedOrNull(action, action && action->init(duration, opacity));
}

bool FadeTo::init(float duration, uint8_t opacity) {
    if (!initWithDuration(duration)) {
        return false;
    }
    _end = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _start = target->getOpacity();
    }
}

void FadeTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // From 255 to 0 at t = 0.5 the blend is 127.5, set as 128. Working from the stored start keeps
    // rounding from adding up.
    _target->setOpacity(interpolateByte(_start, _end, t));
}

}  // namespace engine
