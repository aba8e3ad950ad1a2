#pragma once

#include "engine/actions/Action.h"

namespace engine {

// An action with a known length in seconds.
//
// Composites (sequence, spawn, repeat, eases) do not step their parts: they start each part,
// drive it with `updateProgress` from their own clock and stop it, so time left over when one
// part ends flows into the next and no frame is lost or gained at a boundary.
class FiniteTimeAction : public Action {
public:
    // A boundary within this many seconds of the elapsed time counts as reached: frame times
    // are floats, and 45 frames of 1/60 s must end a 0.75 s action, not 46.
    static constexpr double kTimeTolerance = 1e-6;

    // Seconds. Read afresh each time the action starts, so an animation whose delay changed
    // since the action was made runs with the new length.
    virtual double getDuration() const { return _duration; }

    // Shows the action at progress t of its duration, from 0 to exactly 1 at the end. Only
    // meaningful between startWithTarget and stop.
    virtual void updateProgress(double t) = 0;

    // Finite and not negative.
    static bool isValidDuration(float seconds);

protected:
    FiniteTimeAction() = default;
    // False for a duration that is negative, infinite or not a number.
    bool initWithDuration(float seconds);

    double _duration = 0.0;
};

}  // namespace engine
