#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by `delta` in `jumps` parabolic hops over the duration. At progress t the
// node is `delta`·t along, raised by height · 4 · f · (1 − f) with f the fractional part of
// t · jumps, so it touches down between hops and at the end.
//
// Like MoveBy, the move is applied as increments: another change of the node's position
// during the jump is kept.
class JumpBy : public IntervalAction {
public:
    // Null for a negative or non-finite duration, or a negative number of jumps (0 makes a
    // plain move).
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The extra height at progress t of `jumps` hops of `height`.
    static float hopHeight(float t, float height, int jumps);

protected:
    JumpBy() = default;
    bool init(float duration, const Vec2& delta, float height, int jumps);

private:
    Vec2 _delta;
    float _height = 0.0f;
    int _jumps = 0;
    Vec2 _origin;
    Vec2 _lastPosition;
};

}  // namespace engine
