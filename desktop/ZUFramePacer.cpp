/*
 * Turns the time between pictures into a count of game steps. The constructor picks one of three
 * pacings, and stepsAfterPresent can later drop a synchronised one to Clock for good. stepsDue and
 * secondsToWait share _nextStep, while reset clears the gathered time but keeps the pacing.
 */
#include "desktop/ZUFramePacer.h"

#include <algorithm>
#include <cmath>

ZUFramePacer::ZUFramePacer(double refreshHz, bool synchronised)
    : _refreshHz(refreshHz > 0 ? refreshHz : 0), _clock(kStepSeconds, kMaxStepsAtOnce) {
    if (!synchronised || _refreshHz <= 0) {
        _pacing = ZUPacing::Clock;
        return;
    }
    const double multiple = _refreshHz * kStepSeconds;
    const double whole = std::round(multiple);
    // At 59.94 Hz the multiple is 0.999, within 0.5% of 1, so one refresh makes one step; at 144
    // Hz it is 2.4, too far from 2.
    if (whole >= 1 && std::abs(multiple - whole) <= kRateTolerance * multiple) {
        _pacing = ZUPacing::Refreshes;
        _refreshesPerStep = int(whole);
    } else {
        _pacing = ZUPacing::WholeRefreshes;
    }
}

int ZUFramePacer::stepsAfterPresent(double elapsedSeconds) {
    if (_pacing != ZUPacing::Clock) {
        // One picture that takes longer restarts the count, so only an unbroken run ends
        // synchronised pacing.
        _fastPresents = elapsedSeconds * _refreshHz < 0.25 ? _fastPresents + 1 : 0;
        if (_fastPresents >= kFastPresentsToGiveUp) {
            _pacing = ZUPacing::Clock;
            _nextStep = -1;
            return 0;
        }
    }
    switch (_pacing) {
        case ZUPacing::Refreshes: {
            // A missed refresh (a slow frame) still counts: the step falls where it belongs.
            const int64_t refreshes =
                std::max<int64_t>(1, std::llround(elapsedSeconds * _refreshHz));
            _refreshes +=
                std::min<int64_t>(refreshes, int64_t(kMaxStepsAtOnce) * _refreshesPerStep);
            const int64_t steps = _refreshes / _refreshesPerStep;
            // The remainder carries over: at 120 Hz, 3 refreshes give 1 step and leave 1 for the
            // next call.
            _refreshes %= _refreshesPerStep;
            return int(std::min<int64_t>(steps, kMaxStepsAtOnce));
        }
        case ZUPacing::WholeRefreshes: {
            const double refreshes = std::max(1.0, std::round(elapsedSeconds * _refreshHz));
            return _clock.advance(refreshes / _refreshHz);
        }
        case ZUPacing::Clock:
            break;
    }
    return _clock.advance(elapsedSeconds);
}

int ZUFramePacer::stepsDue(double now) {
    if (_nextStep < 0) {
        _nextStep = now;
    }
    if (now < _nextStep) {
        return 0;
    }
    int steps = int(std::floor((now - _nextStep) / kStepSeconds)) + 1;
    if (steps > kMaxStepsAtOnce) {
        // Too far behind: start afresh from now rather than race.
        _nextStep = now + kStepSeconds;
        return kMaxStepsAtOnce;
    }
    // Advances from the old due time, not from now, so lateness does not add up: 40 ms late runs 3
    // steps, and the next is due in 10 ms.
    _nextStep += steps * kStepSeconds;
    return steps;
}

double ZUFramePacer::secondsToWait(double now) const {
    return _nextStep < 0 ? 0.0 : std::max(0.0, _nextStep - now);
}

void ZUFramePacer::reset() {
    _refreshes = 0;
    _fastPresents = 0;
    _clock.reset();
    _nextStep = -1;
}
