#pragma once

#include "objects/blocks/ZUObjectPunchable.h"
#include "world/eZUCollectableItem.h"

// A punchable that holds an item the player takes by touching it once it is punched. A ring
// or a shake is used up at once; a coin or a life shrinks and flies to its counter on the
// HUD, a tenth of the remaining way a frame, and is gone within 8 points of it.
class ZUObjectPunchableCollectable : public ZUObjectPunchable {
public:
    static constexpr float kTakenScale = 0.75f;
    static constexpr float kFlightShare = 0.1f;  // of the remaining way, each frame
    static constexpr float kArrivalDistance = 8.0f;

    // Gives the item to a player who touches the punched object. A life or a money bag the
    // level file placed is then gone for good from its description, like a punched block.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // The flight of a taken coin or life; without a HUD it stays where it was taken.
    void update(float dt) override;

    int _item = kZUCollectableItemRing;  // an eZUCollectableItem
    bool _isFlyingToHud = false;

protected:
    friend struct engine::Access;
    ZUObjectPunchableCollectable() = default;
    bool init() override;
};
