#pragma once

#include "engine/base/ColorRGB.h"
#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// An earwig (type 27): walks left and right under gravity and falls off ledges to the
// next floor, keeping its direction; it cannot turn in the air nor just after landing.
class ZUObjectPunchableBaddieEarWig : public ZUObjectpunchablebaddiepacing {
public:
    static constexpr float kPaceSpeed = -1.25f;
    static constexpr engine::ColorRGB kTint{204, 255, 0};

    static ZUObjectPunchableBaddieEarWig* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieEarWig() = default;
    bool init() override;
    void moveAfterPacing() override;
};
