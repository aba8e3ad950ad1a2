#pragma once

#include "engine/base/Vec2.h"
#include "objects/enemies/ZUObjectPunchableBaddie.h"

// A seahorse (type 22) that bobs three cells down and up at 0.75 points a frame, swaying
// sideways and tilting as it goes. Its travel starts a random few points off where it was
// laid out and its sway at a random phase, so two side by side move out of step. It faces
// the other way from its picture on every entry.
class ZUObjectPunchableSeahorse : public ZUObjectPunchableBaddie {
public:
    static constexpr const char* kFrame = "Seahorse00.png";
    static constexpr float kSpeed = 0.75f;   // points a frame, down first
    static constexpr float kTravel = 48.0f;  // points below the top
    // The top of the travel lies this many whole points off where it was laid out.
    static constexpr long kLowestOffset = -16;
    static constexpr long kOffsetRange = 48;
    static constexpr long kPhaseRange = 255;
    static constexpr float kPhaseStep = 0.00835f;
    static constexpr float kSwayFrequency = 10.0f;
    static constexpr float kTilt = 15.0f;      // degrees, while swaying one way
    static constexpr float kTiltShare = 0.1f;  // of the way to the tilt, each frame
    static constexpr double kSwayFade = 0.99;  // the sway shrinks and grows by 1 % a frame

    static ZUObjectPunchableSeahorse* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    void onEnter() override;
    void update(float dt) override;

    float _verticalSpeed = 0.0f;
    engine::Vec2 _startPosition;  // the top of the travel
    int _legCount = 0;
    float _swayScale = 0.0f;
    float _swayPhase = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectPunchableSeahorse() = default;
    bool init() override;

protected:
    // The draws of the sway's phase and of the travel's top, in that order.
    void onFirstEnter() override;

private:
    // At either end of the travel.
    void turn(float y);
};
