#pragma once

#include "objects/ZUObject.h"

// A bubble thrown by a big frog: it floats up at up to 45° from straight up, at one of two
// speeds, and kills on contact. Bubbles are never removed; off screen they are paused with
// the rest of the room until it is left.
class ZUObjectBaddieFrogBubble : public ZUObject {
public:
    static constexpr const char* kFrame = "BigFrogBubble.png";
    static constexpr long kAngleRange = 90;  // degrees, centred on straight up
    static constexpr float kSlowSpeed = 1.5f;
    static constexpr float kWobbleTime = 0.25f;
    static constexpr float kWobbleRotation = 15.0f;
    static constexpr float kWobbleScale = 1.1f;

    static ZUObjectBaddieFrogBubble* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // Any contact kills; an invincible player survives.
    bool collidedWithPlayer(ZUWorldPlayer* player) override;
    void update(float dt) override;

    float _bubbleAngle = 0.0f;  // degrees from straight up
    float _bubbleSpeed = 0.0f;  // points a frame

    // One wobble clock for every bubble: each update adds its frame time, and the bubble that
    // finds it past kWobbleTime wobbles for that frame and starts it over.
    static float s_wobbleTimer;

protected:
    friend struct engine::Access;
    ZUObjectBaddieFrogBubble() = default;

protected:
    // The draws of direction, speed and mirroring: a bubble enters its room in the frame it
    // is thrown.
    void onFirstEnter() override;
};
