#pragma once

#include "objects/enemies/ZUObjectpunchablebaddiepacing.h"

// A big fish (type 14): swims left and right and swings 48 points above and below the
// height where it was placed, starting at the top, about every 94 frames.
class ZUObjectPunchableBaddieBigFish : public ZUObjectpunchablebaddiepacing {
public:
    static constexpr float kPaceSpeed = 2.0f;
    static constexpr double kSwimClockStep = 0.0167;

    // Takes the middle of the swing where the room put it.
    void onFirstEnter() override;

    static ZUObjectPunchableBaddieBigFish* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    std::vector<std::string> patrolAnimationFrameNames() const override;

    float _swimTime = 0.0f;
    float _swimAmplitude = 48.0f;  // points
    float _swimFrequency = 4.0f;
    float _baseY = 0.0f;  // the middle of the swing

protected:
    friend struct engine::Access;
    ZUObjectPunchableBaddieBigFish() = default;
    bool init() override;
    void moveAfterPacing() override;
};
