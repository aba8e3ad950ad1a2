#pragma once

#include "objects/ZUObject.h"

// A ghost, released by a ghost trigger or a question-mark block. It wails as it appears,
// floats still and harmless for 1.6 s, then closes 2 % of its distance to the player every
// frame (never less than a point) and kills on contact; it goes once it leaves the screen.
// Drawn over everything.
class ZUObjectGhost : public ZUObject {
public:
    static constexpr const char* kFrame = "Ghost1.png";
    static constexpr const char* kSound = "res/Sounds/Ghost.wav";
    static constexpr const char* kBecomeDeadlyKey = "becomeDeadly";
    static constexpr float kHarmlessTime = 1.6f;
    // Share of the distance to the player covered in a frame, and the least step in points.
    static constexpr float kChaseShare = 0.02f;
    static constexpr float kMinStep = 1.0f;

    static ZUObjectGhost* create();

    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    void onEnter() override;
    void update(float dt) override;

    void becomeDeadly();

    bool _isDeadly = false;

protected:
    friend struct engine::Access;
    ZUObjectGhost() = default;
    bool init() override;

protected:
    // The wail and the fuse. A ghost enters its room in the frame it is made, so this is
    // where its life starts.
    void onFirstEnter() override;
};
