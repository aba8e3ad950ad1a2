#pragma once

#include "objects/enemies/ZUObjectPunchableBaddie.h"

// A fish (type 23) that leaps once, up and to the left, turning its nose along its path, and
// then falls for ever. Every entry into the room starts the leap over, from wherever it is;
// it leaps once on screen, since off screen it is paused.
class ZUObjectPunchableBaddieJumpingFish : public ZUObjectPunchableBaddie {
public:
    static constexpr const char* kFrame = "JumpingFish.png";
    static constexpr float kLeapHorizontalSpeed = -1.25f;  // points a frame
    static constexpr float kLeapVerticalSpeed = 3.0f;      // points a frame, up
    static constexpr float kGravity = 0.049666665f;        // points a frame, each frame
    // The picture's nose points 45° off its travel; it turns half-way there every frame.
    static constexpr float kNoseOffset = 45.0f;
    static constexpr float kTurnShare = 0.5f;

    static ZUObjectPunchableBaddieJumpingFish* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    void onEnter() override;
    void update(float dt) override;

    float _horizontalSpeed = 0.0f;
    float _verticalSpeed = 0.0f;  // up positive

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieJumpingFish() = default;
};
