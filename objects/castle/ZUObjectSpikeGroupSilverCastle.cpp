/*
 * Assembles a crusher from separate blocks and spikes that follow one hidden holder. Entry
 * schedules the build with no added delay, the build lists the members in a fixed order and hands
 * them to _groupedObjects, and moves through setPositionInSubBlocks carry them along.
 */
#include "objects/castle/ZUObjectSpikeGroupSilverCastle.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectSpikeGroupSilverCastle* ZUObjectSpikeGroupSilverCastle::create() {
    return engine::make<ZUObjectSpikeGroupSilverCastle>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeSpikeGroupSilverCastle, ZUObjectSpikeGroupSilverCastle)

void ZUObjectSpikeGroupSilverCastle::onEnter() {
    ZUObject::onEnter();
    ZUGroupedObjects::hideAndCallAfterEntry(*this, 0.0f, [this] { generateGroupedObjects(); });
}

engine::Size ZUObjectSpikeGroupSilverCastle::sizeInSubBlocks() const {
    return {4.0f, 8.0f};
}

bool ZUObjectSpikeGroupSilverCastle::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectSpikeGroupSilverCastle::detachFromGrid() {
    ZUGroupedObjects::releaseCells(*this);
}

void ZUObjectSpikeGroupSilverCastle::setPositionInSubBlocks(const engine::Vec2& cell) {
    ZUObject::setPositionInSubBlocks(cell);
    alignGroupedObjects(cell);
}

void ZUObjectSpikeGroupSilverCastle::generateGroupedObjects() {
    if (!isRunning()) {
        return;
    }
    std::vector<ZUGroupedObjects::Member> members;
    // Rows go outside and columns inside, which gives the member order the header promises: r = 2,
    // i = 1 is member 5 at offset (2, 4).
    for (int r = 0; r < kBlockRows; ++r) {
        for (int i = 0; i < kColumns; ++i) {
            members.push_back(ZUGroupedObjects::groundBlock(
                kBlockTextureIndex, engine::Vec2(2.0f * float(i), 2.0f * float(r))));
        }
    }
    // The spikes come after the blocks, as members 6 and 7, at row 2 * 3 = 6. They fill rows 6 and
    // 7, the last of the eight in sizeInSubBlocks, so a change of kBlockRows changes the height
    // needed there.
    for (int i = 0; i < kColumns; ++i) {
        members.push_back(
            ZUGroupedObjects::roofSpike(engine::Vec2(2.0f * float(i), 2.0f * float(kBlockRows))));
    }
    const engine::Vec2 cell = positionInSubBlocks();
    _groupedObjects.make(*this, members, cell);
    alignGroupedObjects(cell);
}

void ZUObjectSpikeGroupSilverCastle::alignGroupedObjects(const engine::Vec2& cell) {
    _groupedObjects.align(cell);
}
