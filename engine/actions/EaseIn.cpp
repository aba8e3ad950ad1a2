/*
 * Raises progress to the power of the rate: at rate 2, half the time gives progress 0.25.
 */
#include "engine/actions/EaseIn.h"

#include <cmath>
#include <new>

namespace engine {

EaseIn* EaseIn::create(IntervalAction* action, float rate) {
    EaseIn* ease = new (std::nothrow) EaseIn();
    return autoreleasedOrNull(ease, ease && ease->initWithAction(action, rate));
}

double EaseIn::ease(double t) const {
    return std::pow(t, double(_rate));
}

}  // namespace engine
