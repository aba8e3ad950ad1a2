#pragma once

#include "objects/ZUObject.h"
#include "objects/castle/ZUGroupedObjects.h"

// A removable wall of 4 × 4 cells (type 33): an invisible holder of two rows of two ground
// blocks with its texture index, made a frame after it enters. Whatever removes it (a floor
// trigger, a puzzle chain, a punched chain) takes its four blocks with it. It never moves its
// blocks: they stay on its cells.
class ZUObjectVolcanoPuzzlePiece : public ZUObject {
public:
    static constexpr float kMembersDelay = 0.0167f;
    static constexpr int kRows = 2;
    static constexpr int kColumns = 2;

    static ZUObjectVolcanoPuzzlePiece* create();

    void removeFromParentAndCleanup(bool cleanup) override;
    void onEnter() override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Leaves the cells as solid as they are: leaving the room, the holder must not open up
    // the blocks it leaves standing.
    void detachFromGrid() override;

    void generateGroupedObjects();
    // Lays the blocks on the piece's own cells, whatever `cell` says.
    void alignGroupedObjects(const engine::Vec2& cell);

    ZUGroupedObjects _groupedObjects;

protected:
    friend struct engine::Access;
    ZUObjectVolcanoPuzzlePiece() = default;
    bool init() override;
};
