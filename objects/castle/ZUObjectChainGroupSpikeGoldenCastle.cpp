/*
 * Builds a row of roof spikes as separate objects and moves them as one piece. The holder hides on
 * entry and makes the spikes after a short delay; from then on a call of setPositionInSubBlocks
 * moves both it and them. It adds no contact rule of its own.
 */
#include "objects/castle/ZUObjectChainGroupSpikeGoldenCastle.h"
#include "world/ZUObjectTypeTable.h"

ZUObjectChainGroupSpikeGoldenCastle* ZUObjectChainGroupSpikeGoldenCastle::create() {
    return engine::make<ZUObjectChainGroupSpikeGoldenCastle>();
}

ZU_OBJECT_TYPE_ENTRY(kZUObjectTypeChainGroupSpikeGoldenCastle, ZUObjectChainGroupSpikeGoldenCastle)

void ZUObjectChainGroupSpikeGoldenCastle::onEnter() {
    ZUObject::onEnter();
    ZUGroupedObjects::hideAndCallAfterEntry(*this, kMembersDelay,
                                            [this] { generateGroupedObjects(); });
}

engine::Size ZUObjectChainGroupSpikeGoldenCastle::sizeInSubBlocks() const {
    return {16.0f, 2.0f};
}

bool ZUObjectChainGroupSpikeGoldenCastle::shouldAquireLocalSubBlockAsSolid(int, int) const {
    return false;
}

void ZUObjectChainGroupSpikeGoldenCastle::detachFromGrid() {
    ZUGroupedObjects::releaseCells(*this);
}

// The holder can be placed before its spikes are made, so generateGroupedObjects reads the cell
// afresh and aligns once more.
void ZUObjectChainGroupSpikeGoldenCastle::setPositionInSubBlocks(const engine::Vec2& cell) {
    ZUObject::setPositionInSubBlocks(cell);
    alignGroupedObjects(cell);
}

void ZUObjectChainGroupSpikeGoldenCastle::generateGroupedObjects() {
    if (!isRunning()) {
        return;
    }
    std::vector<ZUGroupedObjects::Member> members;
    // Spikes stand two cells apart: i = 0 gives column 0 and i = 7 column 14, which ends at 16,
    // the width in sizeInSubBlocks. Another kSpikes needs another width there.
    for (int i = 0; i < kSpikes; ++i) {
        members.push_back(ZUGroupedObjects::roofSpike(engine::Vec2(2.0f * float(i), 0.0f)));
    }
    const engine::Vec2 cell = positionInSubBlocks();
    _groupedObjects.make(*this, members, cell);
    alignGroupedObjects(cell);
}

void ZUObjectChainGroupSpikeGoldenCastle::alignGroupedObjects(const engine::Vec2& cell) {
    _groupedObjects.align(cell);
}
