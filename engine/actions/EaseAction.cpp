/*
 * Forwards start, stop and progress to an inner action, bending the progress through the curve on
 * the way. A flag keeps inner starts and stops paired.
 */
#include "engine/actions/EaseAction.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool EaseAction::initWithAction(IntervalAction* action, float rate) {
    if (action == nullptr || !std::isfinite(rate) || rate <= 0.0f) {
        return false;
    }
    _inner = action;
    _rate = rate;
    return true;
}

void EaseAction::startWithTarget(Node* target) {
    if (_innerStarted) {
        _innerStarted = false;  // re-run while still running
        _inner->stop();
    }
    IntervalAction::startWithTarget(target);
    _innerStarted = true;
    _inner->startWithTarget(target);
}

void EaseAction::stop() {
    if (_innerStarted) {
        // Cleared before the call, so a nested stop cannot stop the inner action twice.
        _innerStarted = false;
        _inner->stop();
    }
    IntervalAction::stop();
}

void EaseAction::updateProgress(double t) {
    if (_innerStarted) {
        // The end bypasses the curve, so rounding cannot leave the inner action short of 1.
        _inner->updateProgress(t >= 1.0 ? 1.0 : ease(std::clamp(t, 0.0, 1.0)));
    }
}

}  // namespace engine
