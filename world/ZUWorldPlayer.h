#pragma once

#include "level/eZUObjectPlayerType.h"
#include "world/eZUCollectableItem.h"
#include "world/eZUObjectPlayer_LadderState.h"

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
    // Out of play (false: paused, his actions started later still run) or back in play.
    virtual void setAlive(bool alive) = 0;
    // Forgets the floor he stood on, as when he leaves it by a jump.
    virtual void setHitFloor(bool hitFloor) = 0;
    // The thought bubble near a shop, showing a vehicle this level allows; unchanged does
    // nothing.
    virtual void setShowSuggestedVehicleBubble(bool show) = 0;
    // Takes what a collectable holds: the ring, a life, a coin or the shake of a shudder
    // block; any other value does nothing.
    virtual void collectItem(eZUCollectableItem item) = 0;

    // --- Water ----------------------------------------------------------------------------
    virtual bool isInWater() const = 0;
    // Lying down to swim, or out of water; unchanged does nothing.
    virtual void setInWater(bool inWater) = 0;

    // --- Ladders --------------------------------------------------------------------------
    virtual bool canUseLadder() = 0;
    virtual eZUObjectPlayer_LadderState ladderState() const = 0;
    // A piece offers 1, 3 or 4 for this frame; the player itself enters and leaves 2.
    virtual void setLadderState(eZUObjectPlayer_LadderState state) = 0;
    // The piece that made the offer; not owned.
    virtual void setLadderPiece(ZUObject* piece) = 0;
    // Set by a piece the player overlaps; the player clears it in its own update.
    virtual bool isTouchingLadder() const = 0;
    virtual void setTouchingLadder(bool touching) = 0;
};
