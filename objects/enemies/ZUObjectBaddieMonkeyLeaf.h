#pragma once

#include "engine/base/Vec2.h"
#include "objects/ZUObject.h"

// A leaf the monkey throws: it takes aim at the player once, as it appears, and flies on in
// that direction until the room is left, killing anyone it meets but a motorbike rider. It
// claims no cells and is never removed.
class ZUObjectBaddieMonkeyLeaf : public ZUObject {
public:
    static constexpr float kSpeed = 1.1f;  // points per frame
    static constexpr float kScale = 2.0f;

    static ZUObjectBaddieMonkeyLeaf* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Kills the player unless he rides the motorbike; the leaf flies on either way.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    void update(float dt) override;
    // Aims at the player the first time; coming back to the scene (from the shop) keeps the
    // direction.
    void onEnter() override;

    engine::Vec2 _leafVelocity;  // points per frame
    bool _isAimed = false;

protected:
    friend struct engine::Access;
    ZUObjectBaddieMonkeyLeaf() = default;
};
