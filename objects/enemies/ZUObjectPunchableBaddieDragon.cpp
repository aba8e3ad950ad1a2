/*
 * Walks a three-by-two-cell enemy on the pacing base, with a direction chosen from the room rather
 * than fixed in init.
 */
#include "objects/enemies/ZUObjectPunchableBaddieDragon.h"

#include "level/BWRoom.h"
#include "world/ZUGridView.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectPunchableBaddieDragon* ZUObjectPunchableBaddieDragon::create() {
    return engine::make<ZUObjectPunchableBaddieDragon>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypePunchableBaddieDragon, ZUObjectPunchableBaddieDragon)

engine::Size ZUObjectPunchableBaddieDragon::sizeInSubBlocks() const {
    return {3.0f, 2.0f};
}

std::vector<std::string> ZUObjectPunchableBaddieDragon::eligibleTextures() const {
    return {"DragonFrame00.png"};
}

std::vector<std::string> ZUObjectPunchableBaddieDragon::patrolAnimationFrameNames() const {
    return {"DragonFrame00.png", "DragonFrame01.png"};
}

// Runs whenever the world is set, and each time a room is found the pace is written afresh,
// replacing whatever direction it had. A null scene, or one with no room, leaves the pace alone.
void ZUObjectPunchableBaddieDragon::setGameSceneDelegate(ZUWorld* scene) {
    ZUObjectpunchablebaddiepacing::setGameSceneDelegate(scene);
    const BWRoom* room = scene != nullptr ? scene->room() : nullptr;
    if (room == nullptr) {
        return;
    }
    // The whole value is compared: a room scrolling more ways than one sends it left.
    _paceSpeed = room->_scrollDirection == kRightwardScroll ? kSpeed : -kSpeed;
    // A scroll value of 4 gives 0.9, or −0.9 when mirrored; any other value gives −0.9, or 0.9
    // when mirrored.
    if (room->_flipX) {
        _paceSpeed = -_paceSpeed;
    }
}
