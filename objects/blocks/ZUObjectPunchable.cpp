#include "objects/blocks/ZUObjectPunchable.h"

#include <new>

ZUObjectPunchable* ZUObjectPunchable::create() {
    auto* object = new (std::nothrow) ZUObjectPunchable();
    return engine::autoreleasedOrNull(object, object && object->init());
}

bool ZUObjectPunchable::init() {
    if (!ZUObject::init()) {
        return false;
    }
    _punchState = kPunchStateIntact;
    return true;
}

bool ZUObjectPunchable::gotPunched() {
    return false;
}
