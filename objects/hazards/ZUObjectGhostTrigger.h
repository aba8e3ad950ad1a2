#pragma once

#include "objects/puzzles/ZUObjectFloorTrigger.h"

// A pad in the floor (type 10) that lets a ghost out over itself the first time the player
// touches it. The pad stays; the same pad never lets out a second ghost, but a room laid out
// anew makes a new pad.
class ZUObjectGhostTrigger : public ZUObjectFloorTrigger {
public:
    static constexpr const char* kPadFrame = "GhostTrigger.png";

    static ZUObjectGhostTrigger* create();

    std::vector<std::string> eligibleTextures() const override;
    // True the first time only.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;

    bool _hasFired = false;

protected:
    friend struct engine::Access;
    ZUObjectGhostTrigger() = default;
};
