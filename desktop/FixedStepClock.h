#pragma once

#include <cstdint>

// Turns real elapsed time into a whole number of fixed game steps. The game advances exactly
// one step per 1/60 s whatever the display's refresh rate; after a stall (a dragged window, a
// debugger) at most `maxStepsPerAdvance` steps run at once and the rest of the backlog is
// dropped, so the game slows down instead of racing to catch up.
class FixedStepClock {
public:
    explicit FixedStepClock(double stepSeconds = 1.0 / 60.0, int maxStepsPerAdvance = 5);

    // Adds `elapsedSeconds` of real time; answers how many steps to run now.
    int advance(double elapsedSeconds);
    // Forgets the time gathered so far (after a pause, so it does not run a burst).
    void reset() { _accumulated = 0; }

    double stepSeconds() const { return _step; }

private:
    double _step;
    int _maxSteps;
    double _accumulated = 0;
};
