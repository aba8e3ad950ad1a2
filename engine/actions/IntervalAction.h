#pragma once

#include <cstdint>

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that runs over its duration and is then done.
//
// Timing is exact at 1/60 s frames: the elapsed time is 0 when the action starts and grows by
// dt on each step (summed in double). The progress is t = min(1, elapsed / duration), snapped
// to exactly 1 once elapsed ≥ duration − 1e-6, and the action is done on that step. So a
// 0.75 s action ends on its 45th step, and one of 0 s on its first step, which is the frame
// after it was run.
//
// Leaf actions read the target's values in startWithTarget and set them in `update(t)`.
// Actions that need the progress in double (composites, frame animation) override
// `updateProgress` instead and forward `update` to it.
class IntervalAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _done; }
    void updateProgress(double t) override;

    // Sets the target for progress t (0 … 1). The default does nothing (a plain delay).
    virtual void update(float t);

    // Seconds since the last start.
    double getElapsed() const { return _elapsed; }

protected:
    IntervalAction() = default;

    // The whole byte nearest to from + (to − from)·t; exactly `to` at t = 1. Values a hair
    // below a half (float frame times run a little long) round up as exact times would.
    static uint8_t interpolateByte(uint8_t from, uint8_t to, float t);

    // The duration taken when the action last started.
    double runDuration() const { return _runDuration; }

private:
    double _elapsed = 0.0;
    double _runDuration = 0.0;
    bool _done = false;
};

}  // namespace engine
