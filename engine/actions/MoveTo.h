#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/Vec2.h"

namespace engine {

// Moves the target in a straight line from where it is at the start to `destination`,
// through the virtual setPosition, and ends exactly on it.
class MoveTo : public IntervalAction {
public:
    // Null for a negative or non-finite duration.
    static MoveTo* create(float duration, const Vec2& destination);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    const Vec2& getDestination() const { return _destination; }

protected:
    MoveTo() = default;
    bool init(float duration, const Vec2& destination);

private:
    Vec2 _destination;
    Vec2 _start;
};

}  // namespace engine
