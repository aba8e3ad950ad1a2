#pragma once

#include "engine/base/RefPtr.h"
#include "objects/hazards/zuobjectdeathbound.h"

// A pool of lava, sludge or bad water (type 20; index 0, 1, 2) that fills the hole it is
// placed in. It is 2 × 1 until it first enters its room; then it reaches down its left column
// to just above the lowest solid cell there (or to the room's bottom) and keeps that depth.
// Its lower half is solid, so the player who falls in stands sunk in it and dies, even when
// invincible; touching its surface is not enough. One repeating tile is drawn at 2 points a
// pixel, over everything else, with a swaying edge on top.
class ZUObjectDeathBoundFloorPool : public zuobjectdeathbound {
public:
    static constexpr unsigned int kLava = 0;
    static constexpr unsigned int kSludge = 1;
    static constexpr unsigned int kBadWater = 2;
    static constexpr float kPixelScale = 2.0f;
    // The top edge lies this far below the top of the pool's first row.
    static constexpr float kSurfaceDrop = 6.0f;
    static constexpr float kSurfaceClockStep = 0.0167f;

    static ZUObjectDeathBoundFloorPool* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    // Also shows the edge of the same liquid.
    void setTextureIndex(unsigned int index) override;
    // Every texture of the pool repeats, so one tile covers the whole pool.
    void setTexture(engine::Texture* texture) override;
    void onEnter() override;
    void update(float dt) override;

    // Sizes the picture and, in a room, claims the cells of the new size at the laid-out cell.
    void setPoolSize(const engine::Size& size);
    engine::Sprite* surfaceSprite() const { return _surfaceSprite.get(); }

    engine::Size _poolSize;
    // The depth has been worked out.
    bool _isLaidOut = false;
    float _surfaceTime = 0.0f;
    // Where the room laid the pool out, mirrored in a flipped room: its cells start there.
    engine::Vec2 _laidOutCell;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundFloorPool() = default;
    bool init() override;

private:
    // Rows from the pool's own down to just above the lowest solid cell of its left column
    // that neither it nor the player holds; to the room's bottom when there is none.
    int depthBelow(const engine::Vec2& cell) const;

    engine::RefPtr<engine::Sprite> _surfaceSprite;
};
