/*
 * Adds up frame times and turns them into progress for subclasses. Starting must come before
 * stepping, as it resets the clock and fixes the length for the run.
 */
#include "engine/actions/IntervalAction.h"

#include <algorithm>
#include <cmath>

namespace engine {

void IntervalAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    _elapsed = 0.0;
    _runDuration = getDuration();
    _done = false;
}

void IntervalAction::step(float dt) {
    if (_target == nullptr) {
        return;  // stopped or never started
    }
    _elapsed += dt;
    double t = 1.0;
    if (_elapsed < _runDuration - kTimeTolerance) {
        t = std::clamp(_elapsed / _runDuration, 0.0, 1.0);
    }
    // Set before the update, which may restart this action: the flag cleared by that restart must
    // not be overwritten.
    _done = t >= 1.0;
    updateProgress(t);
}

void IntervalAction::updateProgress(double t) {
    update(static_cast<float>(t));
}

void IntervalAction::update(float) {}

uint8_t IntervalAction::interpolateByte(uint8_t from, uint8_t to, float t) {
    if (t >= 1.0f) {
        return to;
    }
    // The slack covers the float frame time's excess (under 1e-7 of the range), nothing more.
    constexpr double kHalfSlack = 1e-4;
    double value = from + (double(to) - double(from)) * double(t);
    // A value of 127.49995 becomes 128, since the added 0.5001 lifts it to 128.00005.
    double rounded = std::floor(value + 0.5 + kHalfSlack);
    return static_cast<uint8_t>(std::clamp(rounded, 0.0, 255.0));
}

}  // namespace engine
