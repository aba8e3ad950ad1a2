#pragma once

#include "objects/ZUObject.h"

// A pad in the floor (type 32) that takes its partner (a wall, a block, a group) out of the
// room the first time the player steps on it. The pad is a ground block tinted by its
// texture entry.
class ZUObjectFloorTrigger : public ZUObject {
public:
    static constexpr const char* kFrame = "Ground0.png";
    // The box reaches this share of its width above the pad, so that standing on it touches
    // it.
    static constexpr float kRaise = 0.1f;

    static ZUObjectFloorTrigger* create();

    std::vector<std::string> eligibleTextures() const override;
    engine::Rect getBoundingBox() const override;
    // Removes the partner and forgets it: a pad acts once. False without a partner.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;

protected:
    friend struct engine::Access;
    ZUObjectFloorTrigger() = default;
    bool init() override;
};
