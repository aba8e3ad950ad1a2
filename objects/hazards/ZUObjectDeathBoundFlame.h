#pragma once

#include "objects/hazards/zuobjectdeathbound.h"

// A still flame (type 36), 2 × 2, drawn in front of its neighbours; it flickers by turning
// its picture about once a second.
class ZUObjectDeathBoundFlame : public zuobjectdeathbound {
public:
    static constexpr const char* kFrame = "Flame00.png";
    static constexpr int kZOrder = 1;
    // Seconds between two turns of the picture.
    static constexpr float kFlipPeriod = 1.0f;

    static ZUObjectDeathBoundFlame* create();

    std::vector<std::string> eligibleTextures() const override;
    void onEnter() override;
    void update(float dt) override;

    // Time since the last turn.
    float _flipTimer = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundFlame() = default;
};
