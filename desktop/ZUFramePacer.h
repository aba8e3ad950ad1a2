#pragma once

#include <cstdint>

#include "desktop/FixedStepClock.h"

// Decides, for a window, how many game steps go before each picture shown, so that the game
// runs at 60 steps a second and its motion looks even on the display it is on.
//
// - Synchronised to a display whose rate is a whole multiple of 60 Hz (60, 120, 240): steps
//   are counted in refreshes, one every `refreshesPerStep`, so on 120 Hz each step is shown
//   exactly twice, whatever the clock's jitter says.
// - Synchronised to any other rate (75, 144 Hz): the time between pictures is taken as a
//   whole number of refreshes and turned into steps, so a step is shown for 2 or 3 refreshes
//   on 144 Hz in the steadiest pattern the display allows.
// - Not synchronised, or to a rate the display does not tell: the clock paces the pictures;
//   `secondsToWait` says how long to sleep before the next step is due, and the loop sleeps
//   rather than spin. A display that claims to synchronise but shows pictures far faster
//   than its rate (a virtual screen) is paced by the clock too, once that is seen.
class ZUFramePacer {
public:
    enum class ZUPacing { Refreshes, WholeRefreshes, Clock };

    static constexpr double kStepSeconds = 1.0 / 60.0;
    // Pictures shown this many times in a row in under a quarter of a refresh: the display
    // does not wait, whatever it says.
    static constexpr int kFastPresentsToGiveUp = 30;
    // A display within this fraction of a multiple of 60 Hz counts as one (59.94 Hz is 60).
    static constexpr double kRateTolerance = 0.005;
    // After a stall no more steps than this run at once; the rest of the backlog is dropped.
    static constexpr int kMaxStepsAtOnce = 5;

    // `refreshHz` 0 for unknown; `synchronised` when showing a picture waits for the display.
    ZUFramePacer(double refreshHz, bool synchronised);

    ZUPacing pacing() const { return _pacing; }
    int refreshesPerStep() const { return _refreshesPerStep; }

    // Synchronised: a picture was shown `elapsedSeconds` after the one before; answers how
    // many steps to run before the next.
    int stepsAfterPresent(double elapsedSeconds);
    // Not synchronised: `now` is the clock in seconds; answers the steps due now (0 or more),
    // and `secondsToWait` how long to sleep before the next is due.
    int stepsDue(double now);
    double secondsToWait(double now) const;
    // Forgets the time gathered so far (after a pause, so it does not run a burst).
    void reset();

private:
    ZUPacing _pacing;
    double _refreshHz;
    int _refreshesPerStep = 1;
    int64_t _refreshes = 0;
    int _fastPresents = 0;
    FixedStepClock _clock;
    // Clock pacing: when the next step is due; negative until the first call.
    double _nextStep = -1;
};
