/*
 * Builds a fade whose end opacity is fixed at 255; the stepping is inherited.
 */
#include "engine/actions/FadeIn.h"

#include <new>

namespace engine {

FadeIn* FadeIn::create(float duration) {
    FadeIn* action = new (std::nothrow) FadeIn();
    return autoreleasedOrNull(action, action && action->init(duration, 255));
}

}  // namespace engine
