/*
 * Joins two mirrored power curves at the midpoint, where the value is 0.5; at rate 2, t = 0.25
 * gives 0.125 and t = 0.75 gives 0.875.
 */
#include "engine/actions/EaseInOut.h"

#include <cmath>
#include <new>

namespace engine {

EaseInOut* EaseInOut::create(IntervalAction* action, float rate) {
    EaseInOut* ease = new (std::nothrow) EaseInOut();
    return autoreleasedOrNull(ease, ease && ease->initWithAction(action, rate));
}

double EaseInOut::ease(double t) const {
    if (t < 0.5) {
        return 0.5 * std::pow(2.0 * t, double(_rate));
    }
    return 1.0 - 0.5 * std::pow(2.0 - 2.0 * t, double(_rate));
}

}  // namespace engine
