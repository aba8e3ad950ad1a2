/*
 * Stands in for a stack of ground blocks that are objects of their own, and adds a deadly outline
 * around them. Entering the scene schedules generateGroupedObjects, which fills _groupedObjects
 * from the holder's texture index and lays the blocks out from its cell. After that,
 * setPositionInSubBlocks passes each new cell on to the blocks.
 */
#include "objects/castle/ZUObjectChainGroupGoldenCastle.h"

#include "world/ZUObjectTypeTable.h"
#include "world/ZUWorld.h"

ZUObjectChainGroupGoldenCastle* ZUObjectChainGroupGoldenCastle::create() {
    return engine::make<ZUObjectChainGroupGoldenCastle>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeChainGroupGoldenCastle, ZUObjectChainGroupGoldenCastle)

void ZUObjectChainGroupGoldenCastle::onEnter() {
    ZUObject::onEnter();
    ZUGroupedObjects::hideAndCallAfterEntry(*this, kMembersDelay,
                                            [this] { generateGroupedObjects(); });
}

engine::Size ZUObjectChainGroupGoldenCastle::sizeInSubBlocks() const {
    return {2.0f, 10.0f};
}

bool ZUObjectChainGroupGoldenCastle::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectChainGroupGoldenCastle::detachFromGrid() {
    ZUGroupedObjects::releaseCells(*this);
}

bool ZUObjectChainGroupGoldenCastle::collidedWithPlayer(ZUWorldPlayer*) {
    if (_gameScene != nullptr) {
        _gameScene->playerDie();
    }
    return true;
}

void ZUObjectChainGroupGoldenCastle::setPositionInSubBlocks(const engine::Vec2& cell) {
    ZUObject::setPositionInSubBlocks(cell);
    alignGroupedObjects(cell);
}

void ZUObjectChainGroupGoldenCastle::generateGroupedObjects() {
    // The call comes kMembersDelay after entry; a holder that has left the running scene by then
    // builds nothing.
    if (!isRunning()) {
        return;
    }
    // The column keeps the one-entry list of every grid object, so its blocks show entry 0.
    std::vector<ZUGroupedObjects::Member> members;
    // Offsets count in cells from the holder's own: rows 0, 2, 4, 6 and 8. The last block ends at
    // row 10, the height sizeInSubBlocks gives, so kBlocks and that height must change together.
    for (int i = 0; i < kBlocks; ++i) {
        members.push_back(
            ZUGroupedObjects::groundBlock(_textureIndex, engine::Vec2(0.0f, 2.0f * float(i))));
    }
    const engine::Vec2 cell = positionInSubBlocks();
    _groupedObjects.make(*this, members, cell);
    alignGroupedObjects(cell);
}

void ZUObjectChainGroupGoldenCastle::alignGroupedObjects(const engine::Vec2& cell) {
    _groupedObjects.align(cell);
}
