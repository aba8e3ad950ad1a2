/*
 * Creates listeners through autoreleasedOrNull, using an allocation that yields null instead of
 * throwing.
 */
#include "engine/input/TouchListener.h"

#include <new>

namespace engine {

TouchListener* TouchListener::create() {
    return autoreleasedOrNull(new (std::nothrow) TouchListener(), true);
}

}  // namespace engine
