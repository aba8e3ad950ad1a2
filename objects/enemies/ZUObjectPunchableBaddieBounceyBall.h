#pragma once

#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// A bouncing ball (type 24): rolls left and right under gravity and leaves every floor
// it lands on at 5 points a frame or more, about 19 points high from rest.
class ZUObjectPunchableBaddieBounceyBall : public ZUObjectpunchablebaddiepacing {
public:
    static constexpr float kPaceSpeed = -1.25f;
    static constexpr float kBounce = 0.5f;
    static constexpr float kLeastBounceSpeed = 5.0f;

    static ZUObjectPunchableBaddieBounceyBall* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieBounceyBall() = default;
    bool init() override;
    void moveAfterPacing() override;
};
