#pragma once

#include "engine/base/Vec2.h"
#include "objects/enemies/ZUObjectPunchableBaddie.h"

// A big frog (type 12) that rises six cells and sinks back, over and over, turning about
// every quarter second, and throws five deadly bubbles up from its head each time it lands.
// Only the third punch kills it; the first two pass on to whatever lies behind it.
class ZUObjectPunchableBaddieBigFrog : public ZUObjectPunchableBaddie {
public:
    static constexpr const char* kFrame = "BigFrog00.png";
    static constexpr float kSpeed = 0.9f;      // points a frame
    static constexpr float kTravel = 96.0f;    // points above where it was laid out
    static constexpr float kFlipTime = 0.25f;  // seconds
    static constexpr int kHitsSurvived = 2;
    static constexpr int kBubblesPerLanding = 5;

    static ZUObjectPunchableBaddieBigFrog* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    // False for the first two punches, which change nothing but the count.
    bool gotPunched() override;
    void onEnter() override;
    void onFirstEnter() override;
    void update(float dt) override;

    // Five bubbles at the middle of its top row.
    void throwOutBubbles();

    float _verticalSpeed = 0.0f;  // up positive
    engine::Vec2 _startPosition;  // the bottom of the travel, from the first entry
    int _hitsTaken = 0;
    float _flipTimer = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieBigFrog() = default;
    bool init() override;
};
