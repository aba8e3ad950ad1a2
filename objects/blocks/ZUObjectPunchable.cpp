/*
 * Holds the breaking that punchable objects share. Two ways lead into gotPunched: punchLanded,
 * which first needs a room and the object on screen, and collidedWithPlayer for a motorbike. The
 * call is virtual, so a subclass can run this version for the common part and then add its own
 * removal or prize.
 */
#include "objects/blocks/ZUObjectPunchable.h"

#include "level/BWObjDesc.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "world/ZUWorld.h"
#include "world/ZUWorldPlayer.h"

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
    if (!isIntact()) {
        return true;
    }
    breakPartner();
    // Objects made at run time have no description to mark.
    if (_objDesc != nullptr) {
        _objDesc->_isActive = false;
    }
    playDebrisAnimation();
    // Set last, so the partner and the debris override are still handled while this object counts
    // as intact.
    _punchState = kPunchStatePunched;
    return true;
}

bool ZUObjectPunchable::collidedWithPlayer(ZUWorldPlayer* player) {
    if (player != nullptr && player->playerType() == kZUObjectPlayerTypeMotorbike) {
        gotPunched();
    }
    return true;
}

void ZUObjectPunchable::playDebrisAnimation() {
    ZUObjectPunchDebris::scatterFragmentsOf(this, false);
}

engine::Rect ZUObjectPunchable::contactBoxOf(const engine::Rect& box) const {
    return insetContactBox(box);
}

bool ZUObjectPunchable::punchLanded() {
    return _gameScene != nullptr && _gameScene->objectIsOnScreen(this, true) && gotPunched();
}
