#include "objects/blocks/ZUObjectPunchable.h"

#include <new>

#include "scenes/world/ZUWorld.h"

ZUObjectPunchable* ZUObjectPunchable::create() {
    return engine::make<ZUObjectPunchable>();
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

engine::Rect ZUObjectPunchable::contactBox() const {
    return insetContactBox(getBoundingBox());
}

bool ZUObjectPunchable::punchLanded() {
    return _gameScene != nullptr && _gameScene->objectIsOnScreen(this, true) && gotPunched();
}
