/*
 * Raises progress to the inverse of the rate: at rate 2, t = 0.25 already gives 0.5. A zero rate
 * is refused at creation, which keeps the division valid.
 */
#include "engine/actions/EaseOut.h"

#include <cmath>
#include <new>

namespace engine {

EaseOut* EaseOut::create(IntervalAction* action, float rate) {
    EaseOut* ease = new (std::nothrow) EaseOut();
    return autoreleasedOrNull(ease, ease && ease->initWithAction(action, rate));
}

double EaseOut::ease(double t) const {
    return std::pow(t, 1.0 / double(_rate));
}

}  // namespace engine
