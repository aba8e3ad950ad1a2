#pragma once

#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"

// A walking flame (type 37): a scorpion underneath, turning at walls and at the ends of
// floors, a little faster, in front of its neighbours. Nothing harms it: a punch passes
// through to what lies behind, and a motorbike that runs into it burns.
class ZUObjectDeathBoundFlamePacing : public ZUObjectPunchableBaddieScorpion {
public:
    static constexpr float kPaceSpeed = -1.0f;
    static constexpr int kZOrder = 1;

    static ZUObjectDeathBoundFlamePacing* create();

    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;
    // Never taken: it stays intact, so its touch always kills.
    bool gotPunched() override;
    void onEnter() override;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundFlamePacing() = default;
    bool init() override;
};
