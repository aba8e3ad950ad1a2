#pragma once

#include "level/eZUObjectPlayerType.h"
#include "scenes/world/eZUCollectableItem.h"

class ZUObject;

// The hero as the room's objects see it. `ZUObjectPlayer` implements it, so an object whose
// reaction depends on the player (a ground block stops a motorbike, water makes a swimmer)
// asks through here and never names the player's class; tests stand a fake in its place.
// It grows by what the objects call, one operation at a time.
class ZUWorldPlayer {
public:
    virtual ~ZUWorldPlayer() = default;

    virtual eZUObjectPlayerType playerType() const = 0;
    virtual bool isAlive() = 0;
    // The player as a grid object: its position, box and cells.
    virtual ZUObject* playerObject() = 0;
    // Takes what a collectable holds: the ring, a life, a coin or the shake of a shudder
    // block; any other value does nothing.
    virtual void collectItem(eZUCollectableItem item) = 0;
};
