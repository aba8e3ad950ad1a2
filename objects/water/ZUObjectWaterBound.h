#pragma once

#include "engine/base/RefPtr.h"
#include "objects/ZUObject.h"

// A body of water. It has no size until it enters the room: then index 0 fills the room's
// width from its row down, index 1 runs from its column to the first wall on its right. A
// player in it swims and is held under its surface; a copter that touches it dies. It holds
// no cells.
class ZUObjectWaterBound : public ZUObject {
public:
    static constexpr const char* kSurfacePicture = "res/InGameGFX/ObjectGraphics/WaterTileTop.png";
    // How far below the surface the player's centre must be to swim.
    static constexpr float kSwimDepth = 16.0f;

    static ZUObjectWaterBound* create();

    void onEnter() override;
    void update(float dt) override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    void detachFromGrid() override;

    void setSizeInSubBlocks(const engine::Size& size);
    engine::Sprite* surfaceSprite() const { return _surfaceSprite.get(); }

    engine::Size _sizeInSubBlocks;
    // Shared by every water of every room and never reset: two waters in a room advance it
    // twice a frame, so their surfaces sway twice as fast.
    static float _waveClock;

protected:
    friend struct engine::Access;
    ZUObjectWaterBound() = default;
    bool init() override;

private:
    // Whether `box` meets this water, or meets it turned on its side (a player about to lie
    // down to swim).
    bool meets(const engine::Rect& box) const;
    // Whether the player meets any sized water of the room.
    bool playerMeetsAnyWater() const;

    engine::RefPtr<engine::Sprite> _surfaceSprite;
};
