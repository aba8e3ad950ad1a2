/*
 * Blends the three colour channels of a node separately between the colour read at the start and a
 * stored end colour, setting all three in one call.
 */
#include "engine/actions/TintTo.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b) {
    return create(duration, ColorRGB(r, g, b));
}

TintTo* TintTo::create(float duration, const ColorRGB& color) {
    TintTo* action = new (std::nothrow) TintTo();
    return autoreleasedOrNull(action, action && action->init(duration, color));
}

bool TintTo::init(float duration, const ColorRGB& color) {
    if (!initWithDuration(duration)) {
        return false;
    }
    _end = color;
    return true;
}

void TintTo::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    if (target != nullptr) {
        _start = target->getColor();
    }
}

void TintTo::update(float t) {
    if (_target == nullptr) {
        return;
    }
    // There is no branch for t = 1, so reaching the exact end colour depends on interpolateByte
    // returning the end byte there.
    _target->setColor(ColorRGB(interpolateByte(_start.r, _end.r, t),
                               interpolateByte(_start.g, _end.g, t),
                               interpolateByte(_start.b, _end.b, t)));
}

}  // namespace engine
