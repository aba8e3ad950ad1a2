#pragma once

#include "engine/base/RefPtr.h"
#include "objects/hazards/zuobjectdeathbound.h"

// A half-transparent stream of bad water (type 48) falling from where it is placed. On every
// entry into its room it spans its row rightwards to the first solid cell and learns how far
// down the ground lies; from two rows it grows a row about every 14 frames, led by a falling
// front that goes once the stream reaches the ground. Drawn over everything, at 2 points a
// pixel, from one repeating tile. Its contact box is a little larger than its picture.
class ZUObjectDeathBoundShower : public zuobjectdeathbound {
public:
    static constexpr const char* kTile = "BadWaterTile.png";
    static constexpr const char* kFrontPicture =
        "res/InGameGFX/ObjectGraphics/BadWaterTile_Top.png";
    static constexpr float kStartHeight = 2.0f;
    // Rows a frame.
    static constexpr float kGrowth = 0.07f;
    static constexpr uint8_t kOpacity = 128;
    static constexpr float kPixelScale = 2.0f;

    static ZUObjectDeathBoundShower* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    void onEnter() override;
    void onFirstEnter() override;
    void update(float dt) override;
    // Out of the room it has no size.
    void detachFromGrid() override;
    // The box grown by a ninth, then the usual middle part of it.
    engine::Rect contactBoxOf(const engine::Rect& box) const override;

    void setShowerSize(const engine::Size& size);
    // The falling front; null once the stream has reached the ground.
    engine::Sprite* frontSprite() const { return _frontSprite.get(); }

    engine::Size _showerSize;
    // Rows from the top of the stream down to the ground.
    int _maxHeight = 0;
    float _growHeight = 0.0f;
    // Where the room laid the stream out, taken on its first entry.
    engine::Vec2 _laidOutCell;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundShower() = default;
    bool init() override;

private:
    engine::RefPtr<engine::Sprite> _frontSprite;
};
