/*
 * Keeps both ends of the link in step: set unregisters from the old object before it registers
 * with the new.
 */
#include "objects/ZUObjectWeakRef.h"

#include "objects/ZUObject.h"

ZUObjectWeakRef::~ZUObjectWeakRef() {
    set(nullptr);
}

void ZUObjectWeakRef::set(ZUObject* object) {
    if (object == _object) {
        return;
    }
    if (_object != nullptr) {
        _object->forgetWeakRef(this);
    }
    _object = object;
    if (object != nullptr) {
        object->_weakRefs.push_back(this);
    }
}
