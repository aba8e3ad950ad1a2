#pragma once

#include <string>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/base/Vector.h"
#include "engine/scene/Sprite.h"
#include "objects/eZUObjectOrientation.h"
#include "world/ZUSubBlock.h"

class BWObjDesc;
class ZUObjectWeakRef;
class ZUWorld;
class ZUWorldPlayer;

// Everything that lives on a room's grid: a sprite that knows its size in cells, which of
// them it makes solid, the pictures or colours it may show, its orientation, its partner and
// the scene and description it belongs to.
//
// The fourteen operations below are the contract every grid object builds on; subclasses
// override them and keep their order. After them come the questions the room asks every
// object instead of testing its class. References to the room, the player, the description
// and the partner are non-owning; only the claimed cells are retained.
class ZUObject : public engine::Sprite {
public:
    static ZUObject* create();
    // The node as a grid object, or null for any other node (a room layer holds both).
    static ZUObject* fromNode(engine::Node* node) {
        return node != nullptr && node->nodeKind() == kNodeKind ? static_cast<ZUObject*>(node)
                                                                : nullptr;
    }
    static constexpr uint8_t kNodeKind = 1;
    ~ZUObject() override;

    // 1. Size in cells; 2 × 2 by default.
    virtual engine::Size sizeInSubBlocks() const;
    // 2. Sprite-frame names, file names from the two picture folders, or "r,g,b" tints.
    virtual std::vector<std::string> eligibleTextures() const;
    // 3. Whether own cell (x, y), counted before any turning, becomes solid when claimed.
    virtual bool shouldAquireLocalSubBlockAsSolid(int x, int y) const;
    // 4. Called each frame the object's contact box meets the player's; does nothing here.
    // `player` may be null (asked with no player in the room).
    virtual bool collidedWithPlayer(ZUWorldPlayer* player);
    // 5. Called on every grid object of the room when a puzzle is solved.
    virtual void puzzleCompleteCallback();
    // 6. The break-apart effect; nothing here.
    virtual void playDebrisAnimation();
    // 7. Shows entry `index` of eligibleTextures; an index past the end changes nothing.
    virtual void setTextureIndex(unsigned int index);
    // 8. The priority of the object's per-frame update.
    virtual int updatePriority() const;
    // 9. Mirror and rotation; see eZUObjectOrientation.
    virtual void setOrientation(eZUObjectOrientation orientation);
    // 10. The room the object lives in; not owned.
    virtual void setGameSceneDelegate(ZUWorld* scene);
    // 11. Puts the object's top-left corner on the top-left corner of `cell`.
    virtual void setPositionInSubBlocks(const engine::Vec2& cell);
    // 12. Claims the object's cells with `cell` as its top-left one. False when a cell is
    // already solid: the claim stops there, keeping what it took so far.
    virtual bool attachToGridAtCoord(const engine::Vec2& cell);
    // Claims, with `cell` as the top-left one, every cell of the object's that it does not
    // hold yet and that nothing holds solid, passing over the others. For an object that must
    // stay solid where it can while something else stands in part of its cells.
    void claimFreeSubBlocksAtCoord(const engine::Vec2& cell);
    // 13. Null unlinks. The link is dropped by itself when the partner is destroyed.
    virtual void setEntangledObject(ZUObject* object);
    // 14. Frees every claimed cell, making it not solid.
    virtual void detachFromGrid();

    // --- What the room asks ----------------------------------------------------------------
    // The part of the object's box that counts as touching the player.
    engine::Rect contactBox() const { return contactBoxOf(getBoundingBox()); }
    // The same from the object's bounding box, as the room's frame has it already; the whole
    // box here.
    virtual engine::Rect contactBoxOf(const engine::Rect& box) const;
    // The middle 80 % of `box`, the contact box of punchables and hazards.
    static engine::Rect insetContactBox(const engine::Rect& box);
    // The orientation that shows the object mirrored, for rooms laid out flipped; the same
    // orientation here.
    virtual eZUObjectOrientation mirroredOrientation(eZUObjectOrientation orientation) const;
    // A punch has landed on the object; answers whether it took the punch, which ends the
    // punch test. Here: an object with a partner breaks the partner away (a chain drops what
    // it holds) and takes it; otherwise the punch goes on to what lies behind.
    virtual bool punchLanded();
    // A room whose ladders lead past their tops (the shop's reach the items) takes away the
    // mark that lets the player stand on a top; nothing for other objects.
    virtual void clearTopOfLadder() {}

    // The type of the description the object was built from; 0 for objects made at run time.
    int getType() const;
    // The cell under the object's top-left corner, each coordinate cut toward zero.
    engine::Vec2 positionInSubBlocks() const;
    bool containsSubBlock(const ZUSubBlock* subBlock) const;
    // Scales the picture shown now to cover the object's cells exactly; nothing without one.
    void fitPictureToCells();

    // Schedules the update and claims the first cells again when coming back to a scene; on
    // the first entry, then calls onFirstEnter.
    void onEnter() override;
    // Once, the first time the object enters a running scene: what is measured where the
    // room laid the object out, and the first sound, timer or random draw (init has none).
    // Nothing here.
    virtual void onFirstEnter();
    // Leaving the room frees the cells.
    void onExit() override;
    // Pixel art stays sharp when scaled: every texture set here samples the nearest pixel.
    void setTexture(engine::Texture* texture) override;

    eZUObjectOrientation _orientation = kZUObjectOrientationNormal;
    unsigned int _textureIndex = 0;
    // A frame change through setTextureIndex sets the tint back to white.
    bool _resetsColorOnFrameChange = true;
    ZUWorld* _gameScene = nullptr;
    ZUWorldPlayer* _player = nullptr;
    BWObjDesc* _objDesc = nullptr;
    // Set it through setEntangledObject, which keeps the link from outliving the partner.
    ZUObject* _entangledObject = nullptr;
    engine::Vector<ZUSubBlock> _subBlocks;
    bool _isAttachedToGrid = false;
    // Where the first successful claim was made; (0, 0) means none yet.
    engine::Vec2 _initialGridCoord;

protected:
    friend struct engine::Access;
    ZUObject() { setNodeKind(kNodeKind); }
    bool init() override;

    // Breaks the partner away (its debris, then out of the room) and drops the link; false
    // when there is none, or it has left the room already.
    bool breakPartner();

private:
    friend class ZUObjectWeakRef;
    // The claim walk: stops at the first solid cell, or with `skipSolid` passes over it.
    bool claimSubBlocks(const engine::Vec2& cell, bool skipSolid);
    void watchPartner(ZUObject* partner);
    void forgetWeakRef(ZUObjectWeakRef* ref);

    // The partner whose destruction must clear our link, and the objects linked to us.
    ZUObject* _watchedPartner = nullptr;
    std::vector<ZUObject*> _linkedFrom;
    // The weak references that name us; emptied when we are destroyed.
    std::vector<ZUObjectWeakRef*> _weakRefs;
    bool _hasEntered = false;
    // eligibleTextures as first asked for (a class's list never changes): a frame change
    // then copies no list.
    std::vector<std::string> _textureNames;
    bool _textureNamesKnown = false;
};
