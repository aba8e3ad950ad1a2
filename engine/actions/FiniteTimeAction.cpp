/*
 * Checks and stores an action's length; zero is accepted, and a refused value leaves the stored
 * duration as it was.
 */
#include "engine/actions/FiniteTimeAction.h"

#include <cmath>

namespace engine {

bool FiniteTimeAction::isValidDuration(float seconds) {
    return std::isfinite(seconds) && seconds >= 0.0f;
}

bool FiniteTimeAction::initWithDuration(float seconds) {
    if (!isValidDuration(seconds)) {
        return false;
    }
    _duration = seconds;
    return true;
}

}  // namespace engine
