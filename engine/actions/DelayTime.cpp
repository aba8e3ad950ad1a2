/*
 * Builds an interval action that only lets time pass, or null when the duration is refused.
 */
#include "engine/actions/DelayTime.h"

#include <new>

namespace engine {

DelayTime* DelayTime::create(float seconds) {
    DelayTime* action = new (std::nothrow) DelayTime();
    return autoreleasedOrNull(action, action && action->initWithDuration(seconds));
}

}  // namespace engine
