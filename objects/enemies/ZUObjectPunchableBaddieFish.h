/*
 * Declares a pacing enemy that leaves the motion hook as inherited, so the shared pacing step
 * alone moves it.
 */
#pragma once

#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// A fish (type 13): swims left and right; nothing more.
class ZUObjectPunchableBaddieFish : public ZUObjectpunchablebaddiepacing {
public:
    // Points a frame; positive, so it sets off to the right with its picture unturned.
    static constexpr float kPaceSpeed = 1.25f;

    static ZUObjectPunchableBaddieFish* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieFish() = default;
    bool init() override;
};
