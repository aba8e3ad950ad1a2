#pragma once

// Whatever falls freely in a room (the hero, debris, the ball, the earwig) falls by one rule:
// its upward speed drops by kPerFrame points every frame.
struct ZUGravity {
    static constexpr float kPerFrame = 0.745f;  // points a frame, each frame

    // The upward speed one frame of falling later.
    static constexpr float fall(float speed) { return speed - kPerFrame; }
};
