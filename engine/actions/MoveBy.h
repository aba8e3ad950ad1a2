#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target by `delta` over the duration, through the virtual setPosition.
//
// The displacement is applied as increments: each step adds delta·(t − previous t) to where
// the node is now, so any other change of its position during the move is kept. With nothing
// else moving it, it ends exactly at start + delta.
class MoveBy : public IntervalAction {
public:
    // Null for a negative or non-finite duration.
    static MoveBy* create(float duration, const Vec2& delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Vec2& getDelta() const { return _delta; }

protected:
    MoveBy() = default;
    bool init(float duration, const Vec2& delta);

private:
    Vec2 _delta;
    // Where the move would be at t = 0, shifted by every outside change seen so far.
    Vec2 _origin;
    // Where the node was left after the last step; a difference means someone else moved it.
    Vec2 _lastPosition;
};

}  // namespace engine
