/*
 * Releases one ghost from a floor pad on first contact. It replaces the partner removal of
 * ZUObjectFloorTrigger but keeps that class's raised bounding box, and _hasFired turns later
 * touches away.
 */
#include "objects/hazards/ZUObjectGhostTrigger.h"

#include "objects/hazards/ZUObjectGhost.h"
#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectGhostTrigger* ZUObjectGhostTrigger::create() {
    return engine::make<ZUObjectGhostTrigger>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeGhostTrigger, ZUObjectGhostTrigger)

std::vector<std::string> ZUObjectGhostTrigger::eligibleTextures() const {
    return {kPadFrame};
}

bool ZUObjectGhostTrigger::collidedWithPlayer(ZUWorldPlayer*) {
    if (_hasFired) {
        return false;
    }
    ZUObjectGhost* ghost = ZUObjectGhost::create();
    if (ghost != nullptr && _gameScene != nullptr) {
        // The ghost is placed at the pad's middle, in cells: a 2 × 2 pad at (10, 20) gives (11,
        // 21).
        const engine::Vec2 cell = positionInSubBlocks();
        const engine::Size size = sizeInSubBlocks();
        _gameScene->attachObject(ghost,
                                 engine::Vec2(cell.x + size.width / 2, cell.y + size.height / 2));
    }
    _hasFired = true;
    return true;
}
