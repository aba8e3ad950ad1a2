/*
 * Takes the target out of its parent when the action performs, and does nothing if there is no
 * target.
 */
#include "engine/actions/RemoveSelf.h"

#include <new>

#include "engine/scene/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create() {
    RemoveSelf* action = new (std::nothrow) RemoveSelf();
    return autoreleasedOrNull(action, action != nullptr);
}

void RemoveSelf::perform() {
    if (_target != nullptr) {
        _target->removeFromParent();
    }
}

}  // namespace engine
