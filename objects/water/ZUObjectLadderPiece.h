#pragma once

#include "objects/ZUObject.h"

// One 2 × 2 piece of a ladder. Pieces stack in steps of two rows; the player climbs from one
// to the next. The top piece, and a piece where a floor crosses the ladder, carry a player
// who stands on them; climbing, or from below, he passes through.
class ZUObjectLadderPiece : public ZUObject {
public:
    // How near the piece's centre the player must be to be offered a climb.
    static constexpr float kReachY = 40.0f;
    static constexpr float kReachXPerWidth = 1.0f / 6.0f;

    static ZUObjectLadderPiece* create();

    void onEnter() override;
    // One point taller from now on, then its place in the ladder.
    void onFirstEnter() override;
    void update(float dt) override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    int updatePriority() const override;

    // Whether the piece is the top of its ladder or crosses a floor; from the room's
    // descriptions and cells.
    void findTopsOfLadder();
    void clearTopOfLadder() override { _isTopOfLadder = false; }

    bool _isTopOfLadder = false;
    bool _isFloorCrossing = false;

protected:
    friend struct engine::Access;
    ZUObjectLadderPiece() = default;

private:
    // Whether the player stands on the piece's top (or is not there to ask).
    bool carriesPlayer() const;
};
