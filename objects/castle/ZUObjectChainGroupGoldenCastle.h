#pragma once

#include "objects/ZUObject.h"
#include "objects/castle/ZUGroupedObjects.h"

// A golden column (type 45), 2 × 10 cells: an invisible holder of five stacked ground blocks,
// made a frame after it enters. The blocks are plain solid ground; the holder's own box, the
// whole column, kills the player who touches it.
class ZUObjectChainGroupGoldenCastle : public ZUObject {
public:
    static constexpr float kMembersDelay = 0.0167f;
    static constexpr int kBlocks = 5;

    static ZUObjectChainGroupGoldenCastle* create();

    void onEnter() override;
    engine::Size sizeInSubBlocks() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Leaves the cells as solid as they are: leaving the room, the holder must not open up
    // the blocks it leaves standing.
    void detachFromGrid() override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Moves the members with it.
    void setPositionInSubBlocks(const engine::Vec2& cell) override;

    void generateGroupedObjects();
    void alignGroupedObjects(const engine::Vec2& cell);

    ZUGroupedObjects _groupedObjects;

protected:
    friend struct engine::Access;
    ZUObjectChainGroupGoldenCastle() = default;
};
