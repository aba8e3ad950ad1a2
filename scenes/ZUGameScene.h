#pragma once

#include "engine/base/ColorRGBA.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "scenes/ZUSubBlock.h"
#include "scenes/eZUContentScaleMode.h"
#include "scenes/eZUObjectType.h"

class BWObjDesc;
class BWRoom;
class ZUObject;

// The scene that shows one room: its grid of cells, one object per active description on a
// room layer scaled to the window, and the answers objects and the player need about the
// grid (solid cells, what a punch hits, what is on screen).
//
// Units: a cell is 16 points of the room layer. Columns grow to the right from 0, rows grow
// downwards from 0 while y grows upwards, so cell (c, r) covers x from 16c to 16c + 16 and y
// from -16r - 16 to -16r. The room layer's anchor is its origin, which starts at the
// window's top-left corner.
class ZUGameScene : public engine::Scene {
public:
    static constexpr float kSubBlockSize = 16.0f;
    // Level files may hold any int as a coordinate; rooms are bounded before their grid is
    // made. No side is longer than kMaxRoomSide cells and the grid holds at most
    // kMaxRoomCells cells (a longer room keeps its width and loses rows).
    static constexpr float kMaxRoomSide = 1024.0f;
    static constexpr float kMaxRoomCells = 65536.0f;
    // Rooms are mirrored about a width of 32 cells.
    static constexpr float kMirrorWidth = 32.0f;
    static constexpr const char* kSpriteSheet = "res/InGameGFX/GameSprites.png";

    // Null when the room is null or the scene cannot be initialised.
    static ZUGameScene* createWithRoomAbstract(BWRoom* room);
    bool initWithRoomAbstract(BWRoom* room);

    // Largest x + width and y + height over every description, active or not, from the
    // sizes of freshly made objects (2 × 2 for a type without a class); then bounded.
    static engine::Size calculateRoomSize(const BWRoom* room);
    void setScaleMode(eZUContentScaleMode mode);
    // Makes and places the room's objects and links partners; always true.
    bool layout(BWRoom* room);
    // A new auto-released object of the type's class, or null for a type without one.
    static ZUObject* createObjectFromType(eZUObjectType type);
    // The first object of the room layer built from a description of the same type that
    // holds the cell the description names.
    ZUObject* objectFromObjDesc(const BWObjDesc* desc) const;
    // The cell at (c, r), each cut to a whole number; null outside the grid.
    ZUSubBlock* getSubBlock(const engine::Vec2& cell) const;
    // Adds an object at run time, centred on the top-left corner of `cell` (which may be
    // fractional), and claims its cells.
    virtual void attachObject(ZUObject* object, const engine::Vec2& cell);
    // Whether `rect` (room-layer coordinates) lies wholly (`fully`) or partly on screen.
    bool objectIsOnScreen(const engine::Node* object, bool fully, const engine::Rect& rect);
    // The same for the object's bounding box.
    bool objectIsOnScreen(const engine::Node* object, bool fully);
    // Applies a punch to what `rect` (room-layer coordinates) hits: the last-added punchable
    // wholly on screen that takes it, or the partner of a punch switch. Otherwise answers
    // whether the cell at the rect's origin is solid.
    bool playerPunchedRect(const engine::Rect& rect);
    // Makes the room's clear colour the renderer's.
    void setClearColor();
    // A room scene has no player to kill; the play scene overrides it.
    virtual void playerDie();
    // The same with `force` killing an invincible player too (a fall out of the room).
    virtual void playerDieWithForce(bool force);

    // Pauses the scene and every object of the room layer.
    void pause() override;
    // Takes the room's clear colour unless a component is negative.
    void onEntryFinished() override;

    engine::Size _sizeInSubBlocks;
    BWRoom* _room = nullptr;                        // non-owning: the level owns its rooms
    engine::SpriteBatchNode* _batchNode = nullptr;  // the room layer, a child of the scene
    engine::Vector<ZUSubBlock> _subBlocks;          // row-major
    engine::ColorRGBA _clearColor;
    // The window in room-layer coordinates: size from setScaleMode, origin from the last
    // on-screen test.
    engine::Rect _screenRect;

protected:
    ZUGameScene() = default;

    // Rooms of a level share the scale of the level's first room; a scene that sets this
    // before its initialisation (a room that stands alone) is scaled by its own room.
    bool _isScaledByOwnRoom = false;

private:
    BWRoom* decidingRoom() const;
    void chooseScaleMode();
    void linkPartners(BWRoom* room);

    // The grid in whole cells: a fractional room size is rounded up.
    size_t _gridColumns = 0;
    size_t _gridRows = 0;
};
