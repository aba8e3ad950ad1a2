#pragma once

#include "objects/hazards/zuobjectdeathbound.h"

// A carnivorous plant (type 21), 2 × 4, that sinks three cells below where it was placed and
// rises back, for ever, starting on its way down. It is drawn behind the other objects, so
// the ground in front hides it while it is down.
class ZUObjectDeathBoundPlant : public zuobjectdeathbound {
public:
    static constexpr const char* kFrame = "Plant.png";
    static constexpr int kZOrder = -1;
    static constexpr float kTravel = 48.0f;
    // Points per frame; positive sinks.
    static constexpr float kSpeed = 0.6f;

    static ZUObjectDeathBoundPlant* create();

    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    void onEnter() override;
    void onFirstEnter() override;
    void update(float dt) override;

    float _plantSpeed = 0.0f;
    // Where the plant stood when it first entered its room: the top of its travel.
    engine::Vec2 _startPosition;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundPlant() = default;
    bool init() override;
};
