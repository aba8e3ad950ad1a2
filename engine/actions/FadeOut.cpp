/*
 * Builds a fade whose end opacity is fixed at 0; the stepping is inherited.
 */
#include "engine/actions/FadeOut.h"

#include <new>

namespace engine {

FadeOut* FadeOut::create(float duration) {
    FadeOut* action = new (std::nothrow) FadeOut();
    return autoreleasedOrNull(action, action && action->init(duration, 0));
}

}  // namespace engine
