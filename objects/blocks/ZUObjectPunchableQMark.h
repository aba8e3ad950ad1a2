#pragma once

#include <string>

#include "objects/blocks/ZUObjectPunchableCollectable.h"

// A question-mark block (type 6). Punched, it shows the next prize of one cycle over the
// whole game (ring, ghost, life, ring, ...; it starts over with the game state): the ring or
// a life stays in its place, no longer solid, to be taken; the ghost takes its place. It
// stays gone for the rest of the level.
class ZUObjectPunchableQMark : public ZUObjectPunchableCollectable {
public:
    static constexpr const char* kFrame = "QMarkBlock.png";
    static constexpr const char* kRingFrame = "Ring.png";
    static constexpr const char* kLifeFrame = "Life.png";

    static ZUObjectPunchableQMark* create();

    std::vector<std::string> eligibleTextures() const override;
    bool gotPunched() override;

protected:
    friend struct engine::Access;
    ZUObjectPunchableQMark() = default;

private:
    // The prize's picture over the block's cells, whatever the frames' sizes.
    void showPrize(const std::string& frame);
    // The ghost's prize: a ghost over the block's centre, and the block goes.
    void releaseGhost();
};
