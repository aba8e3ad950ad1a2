#pragma once

#include "objects/ZUObject.h"
#include "objects/castle/ZUGroupedObjects.h"

// A trapdoor (type 41): an invisible holder that, a frame after it enters its room, widens
// from its 2 × 2 cells to the next wall of its row and lays a row of ground blocks there with
// its own texture index. A player over its middle half springs it: the middle block falls
// away first and the gap spreads outwards a block every tenth of a second.
class ZUObjectTrapdoor : public ZUObject {
public:
    static constexpr const char* kRemoveKey = "Trapdoor::groupedObject::removeFromParent";
    // Seconds between one block leaving and the next one further out.
    static constexpr float kLeaveStep = 0.1f;
    // Springs while the player's centre is nearer its own than this share of its half width:
    // over the middle half.
    static constexpr float kSpringReach = 0.5f;
    // Points it is raised over its blocks, so that a player standing on them touches it.
    static constexpr float kRaise = 0.1f;

    static ZUObjectTrapdoor* create();

    void onEnter() override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Leaves the cells as solid as they are: leaving the room, the holder must not open up
    // the blocks it leaves standing.
    void detachFromGrid() override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Moves the blocks with it.
    void setPositionInSubBlocks(const engine::Vec2& cell) override;

    // Keeps the left edge where it is.
    void setSizeInSubBlocks(const engine::Size& size);
    // The sizing to the next wall and the blocks, once.
    void onEnterDelayed();
    void generateGroupedObjects();
    void alignGroupedObjects(const engine::Vec2& cell);

    ZUGroupedObjects _groupedObjects;
    engine::Size _sizeInSubBlocks{2.0f, 2.0f};
    bool _isSprung = false;

protected:
    friend struct engine::Access;
    ZUObjectTrapdoor() = default;
    bool init() override;
};
