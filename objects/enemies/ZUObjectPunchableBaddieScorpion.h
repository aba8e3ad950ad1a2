#pragma once

#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// A scorpion (type 16): walks left and right and also turns at the end of a floor, at
// once, whenever it last turned. The top of a ladder is floor to it.
class ZUObjectPunchableBaddieScorpion : public ZUObjectpunchablebaddiepacing {
public:
    static constexpr float kPaceSpeed = -0.9f;

    // Whether a cell is on the top row of a ladder piece of the room (the world's answer).
    bool subBlockBelongsToLadderPiece(const engine::Vec2& cell) const;

    static ZUObjectPunchableBaddieScorpion* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieScorpion() = default;
    bool init() override;
    void moveAfterPacing() override;
};
