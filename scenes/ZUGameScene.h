#pragma once

#include <optional>

#include "engine/base/ColorRGBA.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteBatchNode.h"
#include "level/BWLevel.h"
#include "objects/eZUObjectOrientation.h"
#include "scenes/eZUContentScaleMode.h"
#include "world/ZUGridView.h"
#include "world/ZULadderTops.h"
#include "world/ZUSubBlock.h"
#include "world/ZUWorld.h"
#include "world/eZUObjectType.h"

class BWObjDesc;
class BWRoom;
class ZUObject;

// The scene that shows one room: its grid of cells, one object per active description on a
// room layer scaled to the window, and the answers objects and the player need about the
// grid (solid cells, what a punch hits, what is on screen), through the world interface.
//
// Units: cells of ZUGridView. The room layer's anchor is its origin, which starts at the
// window's top-left corner.
class ZUGameScene : public engine::Scene, public ZUWorld {
public:
    // Level files may hold any int as a coordinate; rooms are bounded before their grid is
    // made. No side is longer than kMaxRoomSide cells and the grid holds at most
    // kMaxRoomCells cells (a longer room keeps its width and loses rows).
    static constexpr float kMaxRoomSide = 1024.0f;
    static constexpr float kMaxRoomCells = 65536.0f;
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
    // Makes the room's clear colour the renderer's.
    void setClearColor();

    // --- ZUWorld ---------------------------------------------------------------------------
    const ZUGridView& gridView() const override { return _gridView; }
    BWRoom* room() const override { return _room; }
    engine::Node* roomLayer() const override;
    ZUSubBlock* getSubBlock(const engine::Vec2& cell) const override;
    void attachObject(ZUObject* object, const engine::Vec2& cell) override;
    // The first object of the room layer built from a description of the same type that
    // holds the cell the description names.
    ZUObject* objectFromObjDesc(const BWObjDesc* desc) const override;
    bool isTopOfLadder(int column, int row) const override;
    engine::Size windowSize() const override;
    bool objectIsOnScreen(const engine::Node* object, bool fully,
                          const engine::Rect& rect) override;
    bool objectIsOnScreen(const engine::Node* object, bool fully) override;
    // A room scene has no player; the play scene has one.
    ZUWorldPlayer* player() const override { return nullptr; }
    ZUHudInput* hudInput() const override { return nullptr; }
    // Offers the punch to what `rect` (room-layer coordinates) hits, last added first, until
    // one takes it (punchLanded). Otherwise answers whether the cell at the rect's origin is
    // solid.
    bool playerPunchedRect(const engine::Rect& rect) override;
    // A room scene has no player to kill; the play scene overrides both.
    void playerDie() override;
    void playerDieWithForce(bool force) override;
    // Nothing here; the play scene tells every object.
    void puzzleCompleted() override;
    // Nothing here; the play scene moves on.
    void gotoNextRoom(BWRoom* room, int direction) override;
    // Nothing here; each kind of room says where its doors lead.
    void enterDoor(int doorIndex) override;
    bool isGameOverRoom() const override { return false; }
    std::optional<engine::Vec2> coinCounterPosition() const override { return std::nullopt; }
    std::optional<engine::Vec2> lifeCounterPosition() const override { return std::nullopt; }

    // Pauses the scene and every object of the room layer.
    void pause() override;
    // Takes the room's clear colour unless a component is negative.
    void onEntryFinished() override;

    engine::Size _sizeInSubBlocks;
    BWRoom* _room = nullptr;  // non-owning: the level owns its rooms
    // The current level when it holds the room: kept while the scene lives, so that a scene
    // still fading out, or a restart kept for it, never outlives the level it points into.
    engine::RefPtr<BWLevel> _level;
    engine::SpriteBatchNode* _batchNode = nullptr;  // the room layer, a child of the scene
    engine::Vector<ZUSubBlock> _subBlocks;          // row-major
    engine::ColorRGBA _clearColor;
    // The window in room-layer coordinates: size from setScaleMode, origin from the last
    // on-screen test.
    engine::Rect _screenRect;

protected:
    friend struct engine::Access;
    ZUGameScene() = default;

    // Rooms of a level share the scale of the level's first room; a scene that sets this
    // before its initialisation (a room that stands alone) is scaled by its own room.
    bool _isScaledByOwnRoom = false;

private:
    BWRoom* decidingRoom() const;
    void chooseScaleMode();
    void linkPartners(BWRoom* room);
    // The cell a description names, mirrored as the room mirrors its objects; null outside.
    const ZUSubBlock* subBlockNamedBy(const BWObjDesc* desc) const;

    // Over _subBlocks, in whole cells: a fractional room size is rounded up.
    ZUGridView _gridView;
    // Found on the first question after the room is laid out.
    mutable std::optional<ZULadderTops> _ladderTops;
};
