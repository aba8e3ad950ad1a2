/*
 * Plays one inner action a set number of times by turning overall progress into elapsed seconds
 * and finding the round they fall in. An update finishes the rounds that are due and passes the
 * remainder to the current one. Starting and stopping both change _run, which an update compares
 * with its own copy to see that it was interrupted.
 */
#include "engine/actions/Repeat.h"

#include <algorithm>
#include <new>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, int times) {
    Repeat* repeat = new (std::nothrow) Repeat();
    return autoreleasedOrNull(repeat, repeat && repeat->init(action, times));
}

bool Repeat::init(FiniteTimeAction* action, int times) {
    if (action == nullptr || times < 0) {
        return false;
    }
    _inner = action;
    _times = times;
    return true;
}

double Repeat::getDuration() const {
    return _inner->getDuration() * static_cast<double>(_times);
}

void Repeat::startWithTarget(Node* target) {
    stopInner();  // re-run while still running
    IntervalAction::startWithTarget(target);
    ++_run;
    _innerDuration = _inner->getDuration();
    _completed = 0;
    if (_times > 0) {
        _innerStarted = true;
        _inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    ++_run;
    stopInner();
    IntervalAction::stop();
}

void Repeat::stopInner() {
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
}

void Repeat::updateProgress(double t) {
    if (_target == nullptr) {
        return;
    }
    const uint64_t run = _run;
    const bool atEnd = t >= 1.0;
    const double time = t * runDuration();
    while (_completed < _times) {
        if (!_innerStarted) {
            _innerStarted = true;
            _inner->startWithTarget(_target);
        }
        // The same product as getDuration, so the last round ends with the run.
        const double end = _innerDuration * static_cast<double>(_completed + 1);
        // With an inner duration of 0.5 and 3 rounds, t = 0.5 gives time 0.75: round one is
        // finished and round two is set to (0.75 - 0.5) / 0.5 = 0.5.
        if (!atEnd && time < end - kTimeTolerance) {
            const double start = _innerDuration * static_cast<double>(_completed);
            _inner->updateProgress(std::clamp((time - start) / _innerDuration, 0.0, 1.0));
            return;
        }
        _inner->updateProgress(1.0);
        if (run != _run) {
            return;  // the inner action stopped or restarted the repeat
        }
        // Cleared before the stop call, so a stop of the repeat made from inside it does not stop
        // the inner action again.
        _innerStarted = false;
        ++_completed;
        _inner->stop();
        if (run != _run) {
            return;
        }
    }
}

}  // namespace engine
