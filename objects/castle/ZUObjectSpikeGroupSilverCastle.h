#pragma once

#include "objects/ZUObject.h"
#include "objects/castle/ZUGroupedObjects.h"

// A crusher of the silver castle (type 40), 4 × 8 cells: an invisible holder of three rows of
// two bluish ground blocks over a row of two roof spikes, made on the frame after it enters.
// Hung on a chain it comes down as a whole, spikes first.
class ZUObjectSpikeGroupSilverCastle : public ZUObject {
public:
    // "80,80,140" of the ground block's list.
    static constexpr unsigned int kBlockTextureIndex = 10;
    static constexpr int kBlockRows = 3;
    static constexpr int kColumns = 2;

    static ZUObjectSpikeGroupSilverCastle* create();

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

    // Members 0 to 5 are the blocks, row by row from the top, left before right; 6 and 7 the
    // spikes, left and right.
    ZUGroupedObjects _groupedObjects;

protected:
    friend struct engine::Access;
    ZUObjectSpikeGroupSilverCastle() = default;
};
