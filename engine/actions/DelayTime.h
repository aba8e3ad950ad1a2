#pragma once

#include "engine/actions/IntervalAction.h"

namespace engine {

// Does nothing for its duration; a step of a sequence. A delay of 0 still takes one frame:
// it is done on its first step, the frame after it was run.
class DelayTime : public IntervalAction {
public:
    // Null for a negative or non-finite duration.
    static DelayTime* create(float seconds);

protected:
    DelayTime() = default;
};

}  // namespace engine
