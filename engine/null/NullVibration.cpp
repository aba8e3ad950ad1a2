/*
 * Counts accepted vibration requests and remembers the latest duration.
 */
#include "engine/null/NullVibration.h"

#include <cmath>

namespace engine {

void NullVibration::vibrate(float seconds) {
    // NaN compares false with zero, so the sign test alone would let it through.
    if (!std::isfinite(seconds) || seconds <= 0.0f) {
        return;
    }
    ++_vibrationCount;
    _lastDuration = seconds;
}

}  // namespace engine
