#pragma once

#include "objects/enemies/ZUObjectPunchableBaddie.h"

// The bull boss (type 26): charges to and fro across the last window's width of its room,
// turning at either end, and ignores walls. Each punch turns it and speeds it up by 40 %;
// the fourth kills it, and at the end of its puff it leaves the hamburger that ends the
// level. Its description stays active, so a rebuilt room has the boss again, not the burger.
class ZUObjectPunchableBaddieBullBoss : public ZUObjectPunchableBaddie {
public:
    static constexpr float kStartSpeed = -1.5f;
    // A punch turns it round and makes it 40 % faster.
    static constexpr float kPunchSpeedFactor = -1.4f;
    static constexpr int kHitsToKill = 4;

    static ZUObjectPunchableBaddieBullBoss* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;
    // The first three punches land and only turn it; the fourth is the enemy's death.
    bool gotPunched() override;
    // Runs between the room's right edge and one window's width left of it; its frames
    // face left, so it is flipped while running right.
    void update(float dt) override;
    // The end of the death puff: the hamburger appears at the boss's centre.
    void removeFromParent() override;

    float _runSpeed = kStartSpeed;  // points per frame, negative to the left
    int _hitsTaken = 0;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieBullBoss() = default;
    bool init() override;
};
