#pragma once

#include <optional>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "world/ZUGridView.h"

namespace engine {
class Node;
}

class BWObjDesc;
class BWRoom;
class ZUHudInput;
class ZUObject;
class ZUWorldPlayer;

// The room as its objects, the player and the HUD reach it. The room scenes implement it
// (the play scene, the shop and the game-over room, each in its own way); nothing
// that lives in a room names a scene class. Every answer is about the room being shown.
class ZUWorld {
public:
    virtual ~ZUWorld() = default;

    // --- The room and its grid ------------------------------------------------------------
    virtual const ZUGridView& gridView() const = 0;
    virtual BWRoom* room() const = 0;
    // The layer that holds the room's objects and the player, in room-layer coordinates.
    virtual engine::Node* roomLayer() const = 0;
    // The cell at (c, r), each cut to a whole number; null outside the grid.
    virtual ZUSubBlock* getSubBlock(const engine::Vec2& cell) const = 0;
    // Adds an object at run time, centred on the top-left corner of `cell` (which may be
    // fractional), and claims its cells.
    virtual void attachObject(ZUObject* object, const engine::Vec2& cell) = 0;
    // The object built from a description like `desc` that holds the cell it names.
    virtual ZUObject* objectFromObjDesc(const BWObjDesc* desc) const = 0;
    // Whether cell (c, r) is on the top row of one of the room's ladder pieces, as laid out:
    // floor to what walks along ledges. From the room's descriptions, read once a room.
    virtual bool isTopOfLadder(int column, int row) const = 0;

    // --- The window -----------------------------------------------------------------------
    // The window's size in its own points (not the room layer's, which the level scales).
    virtual engine::Size windowSize() const = 0;
    // Whether `rect` (room-layer coordinates) lies wholly (`fully`) or partly on screen.
    virtual bool objectIsOnScreen(const engine::Node* object, bool fully,
                                  const engine::Rect& rect) = 0;
    // The same for the object's bounding box.
    virtual bool objectIsOnScreen(const engine::Node* object, bool fully) = 0;

    // --- The player -----------------------------------------------------------------------
    // Null in a room without one (and while a room is being measured).
    virtual ZUWorldPlayer* player() const = 0;
    // The controls the player is steered with, as a door reads them; null without a HUD.
    virtual ZUHudInput* hudInput() const = 0;
    // Applies a punch to what `rect` hits; true when something took it or the cell at the
    // rect's origin is solid.
    virtual bool playerPunchedRect(const engine::Rect& rect) = 0;
    // Kills the player unless it is invincible; `force` kills an invincible one too.
    virtual void playerDie() = 0;
    virtual void playerDieWithForce(bool force) = 0;

    // --- What happens in the room ---------------------------------------------------------
    // Every object of the room hears that its puzzle is solved.
    virtual void puzzleCompleted() = 0;
    // Leaves for `room`, sliding in `direction` (an eZUTransitionDirection).
    virtual void gotoNextRoom(BWRoom* room, int direction) = 0;
    // The player has gone through the door showing picture `doorIndex`; what that leads to
    // is the scene's (the shop, back from the shop, a choice of the game-over room).
    virtual void enterDoor(int doorIndex) = 0;
    // The game-over room, whose doors are also taken by a touch that jumps the player in.
    virtual bool isGameOverRoom() const = 0;
    // The shop room, where flight is silent and the coin counter clicks.
    virtual bool isShopRoom() const { return false; }
    // The HUD's shop button: opens the shop over this room (nothing in a room without one).
    virtual void openShop() {}
    // Window-space places of the HUD's coin and life counters, where taken items fly; none
    // without a HUD.
    virtual std::optional<engine::Vec2> coinCounterPosition() const = 0;
    virtual std::optional<engine::Vec2> lifeCounterPosition() const = 0;
};
