#pragma once

#include "objects/hazards/ZUObjectDeathBoundFlame.h"

// A flame (type 25) that runs round a circle clockwise, setting off to the left: its centre
// lies straight above the placed position, about 60 points up, and one round takes about
// 251 frames. It keeps the cells it was placed on while it moves.
class ZUObjectDeathBoundFlameCircle : public ZUObjectDeathBoundFlame {
public:
    static constexpr float kStartAngle = 3.14159274f;
    static constexpr float kStepLength = 1.5f;
    // The heading turns by the step length times this each frame.
    static constexpr double kTurnPerPoint = 0.0167;
    // Steps with more sideways motion than this show the picture turned.
    static constexpr float kTurnedAboveSideways = 0.66f;

    static ZUObjectDeathBoundFlameCircle* create();

    // Replaces the flame's flicker.
    void update(float dt) override;

    // The heading of the next step, radians.
    float _orbitAngle = 0.0f;
    // Points per frame.
    float _orbitSpeed = 0.0f;

protected:
    friend struct engine::Access;
    ZUObjectDeathBoundFlameCircle() = default;
    bool init() override;
};
