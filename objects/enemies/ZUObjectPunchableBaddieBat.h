#pragma once

#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// A bat (type 28): flies left and right and bobs up about 30 points and back, about every
// 94 frames. Its wall test reaches a row below it, so over a floor it turns every 27 frames.
class ZUObjectPunchableBaddieBat : public ZUObjectpunchablebaddiepacing {
public:
    static constexpr float kPaceSpeed = -1.3f;
    static constexpr float kBobFrequency = 4.0f;
    static constexpr float kBobClockStep = 0.016666668f;

    static ZUObjectPunchableBaddieBat* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

    float _bobTime = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieBat() = default;
    bool init() override;
    void moveAfterPacing() override;
};
