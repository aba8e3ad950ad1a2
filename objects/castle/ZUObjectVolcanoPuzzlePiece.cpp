/*
 * Makes a square of ground blocks that vanishes together with its hidden holder. Entry schedules
 * the build, which lists the blocks by row and column and lays them on the holder's cells. Removal
 * runs the other way, through the removeFromParentAndCleanup override, which takes the blocks out
 * before the holder.
 */
#include "objects/castle/ZUObjectVolcanoPuzzlePiece.h"

#include "objects/terrain/ZUObject2x2.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectVolcanoPuzzlePiece* ZUObjectVolcanoPuzzlePiece::create() {
    return engine::make<ZUObjectVolcanoPuzzlePiece>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeVolcanoPuzzlePiece, ZUObjectVolcanoPuzzlePiece)

bool ZUObjectVolcanoPuzzlePiece::init() {
    if (!ZUObject::init()) {
        return false;
    }
    setSpriteFrame("Ground0.png");
    return true;
}

void ZUObjectVolcanoPuzzlePiece::removeFromParentAndCleanup(bool cleanup) {
    // The blocks are objects of their own, so removing the holder alone would leave them standing.
    _groupedObjects.removeFromParents();
    ZUObject::removeFromParentAndCleanup(cleanup);
}

void ZUObjectVolcanoPuzzlePiece::onEnter() {
    ZUObject::onEnter();
    ZUGroupedObjects::hideAndCallAfterEntry(*this, kMembersDelay,
                                            [this] { generateGroupedObjects(); });
}

engine::Size ZUObjectVolcanoPuzzlePiece::sizeInSubBlocks() const {
    return {4.0f, 4.0f};
}

std::vector<std::string> ZUObjectVolcanoPuzzlePiece::eligibleTextures() const {
    return ZUObject2x2::groundTextures();
}

bool ZUObjectVolcanoPuzzlePiece::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectVolcanoPuzzlePiece::detachFromGrid() {
    ZUGroupedObjects::releaseCells(*this);
}

void ZUObjectVolcanoPuzzlePiece::generateGroupedObjects() {
    // A piece taken out of the scene during the delay must not build, or its blocks would appear
    // with nothing left to remove them.
    if (!isRunning()) {
        return;
    }
    std::vector<ZUGroupedObjects::Member> members;
    // The offsets come out as (0, 0), (2, 0), (0, 2) and (2, 2), which fill the 4 × 4 cells of
    // sizeInSubBlocks.
    for (int r = 0; r < kRows; ++r) {
        for (int i = 0; i < kColumns; ++i) {
            members.push_back(ZUGroupedObjects::groundBlock(
                _textureIndex, engine::Vec2(2.0f * float(i), 2.0f * float(r))));
        }
    }
    const engine::Vec2 cell = positionInSubBlocks();
    _groupedObjects.make(*this, members, cell);
    alignGroupedObjects(cell);
}

void ZUObjectVolcanoPuzzlePiece::alignGroupedObjects(const engine::Vec2&) {
    _groupedObjects.align(positionInSubBlocks());
}
