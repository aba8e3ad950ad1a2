#pragma once

#include "objects/ZUObject.h"
#include "objects/castle/ZUGroupedObjects.h"

// A row of eight roof spikes of the golden castle (type 46), 16 × 2 cells, held by an
// invisible holder and made a frame after it enters. Hung on a chain it comes down as one.
class ZUObjectChainGroupSpikeGoldenCastle : public ZUObject {
public:
    static constexpr float kMembersDelay = 0.0167f;
    static constexpr int kSpikes = 8;

    static ZUObjectChainGroupSpikeGoldenCastle* create();

    void onEnter() override;
    engine::Size sizeInSubBlocks() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Leaves the cells as solid as they are: leaving the room, the holder must not open up
    // the blocks it leaves standing.
    void detachFromGrid() override;
    // Moves the members with it.
    void setPositionInSubBlocks(const engine::Vec2& cell) override;

    void generateGroupedObjects();
    void alignGroupedObjects(const engine::Vec2& cell);

    ZUGroupedObjects _groupedObjects;

protected:
    friend struct engine::Access;
    ZUObjectChainGroupSpikeGoldenCastle() = default;
};
