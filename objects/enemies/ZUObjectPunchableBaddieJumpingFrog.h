#pragma once

#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "objects/enemies/ZUObjectPunchableBaddie.h"

// A frog (type 17) that hops on the spot: on the ground it waits 0.6 s and jumps four cells
// straight up and down in 1.9 s, over and over; with no ground it falls a cell a frame. The
// ground it looks for is the second row under its feet, so it rests on floors two rows thick
// and sinks one row into a floor one row thick.
class ZUObjectPunchableBaddieJumpingFrog : public ZUObjectPunchableBaddie {
public:
    static constexpr const char* kStandingFrame = "JumpingFrog00.png";
    static constexpr const char* kJumpingFrame = "JumpingFrog01.png";
    static constexpr float kWait = 0.6f;         // seconds on the ground
    static constexpr float kJumpTime = 1.9f;     // seconds
    static constexpr float kJumpHeight = 64.0f;  // points
    static constexpr float kFallStep = 16.0f;    // points a frame

    static ZUObjectPunchableBaddieJumpingFrog* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    void update(float dt) override;

    // Whether a cell of the second row under it is solid; rows outside the room count as
    // empty.
    bool isStanding() const;

    // The wait and the jump, run again each time it is back on the ground.
    engine::RefPtr<engine::Sequence> _jumpAction;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieJumpingFrog() = default;
    bool init() override;
};
