#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

// Jumps the target from where it is at the start to `destination` in `jumps` parabolic hops
// (see JumpBy for the hop's shape), and ends exactly on the destination.
class JumpTo : public IntervalAction {
public:
    // Null for a negative or non-finite duration, or a negative number of jumps.
    static JumpTo* create(float duration, const Vec2& destination, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    JumpTo() = default;
    bool init(float duration, const Vec2& destination, float height, int jumps);

private:
    Vec2 _destination;
    float _height = 0.0f;
    int _jumps = 0;
    Vec2 _start;
};

}  // namespace engine
