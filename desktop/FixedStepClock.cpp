#include "desktop/FixedStepClock.h"

#include <algorithm>

FixedStepClock::FixedStepClock(double stepSeconds, int maxStepsPerAdvance)
    : _step(stepSeconds), _maxSteps(std::max(1, maxStepsPerAdvance)) {}

int FixedStepClock::advance(double elapsedSeconds) {
    if (elapsedSeconds > 0) {
        _accumulated += elapsedSeconds;
    }
    // A hair of tolerance: 16.666 ms frames of a 60 Hz display must give one step each.
    int steps = static_cast<int>((_accumulated + 1e-6) / _step);
    if (steps > _maxSteps) {
        _accumulated = 0;
        return _maxSteps;
    }
    _accumulated = std::max(0.0, _accumulated - steps * _step);
    return steps;
}
