/*
 * Loops an inner action on its own clock of seconds within the round. A step adds the frame time,
 * closes the rounds that are due and shows the rest as progress in the new one. _run changes on
 * start and stop, so a step can tell that the inner action interrupted it and must leave the round
 * alone.
 */
#include "engine/actions/RepeatForever.h"

#include <algorithm>
#include <new>

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    RepeatForever* repeat = new (std::nothrow) RepeatForever();
    return autoreleasedOrNull(repeat, repeat && repeat->init(action));
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (action == nullptr) {
        return false;
    }
    _inner = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    stopInner();  // re-run while still running
    Action::startWithTarget(target);
    ++_run;
    _roundTime = 0.0;
    _innerDuration = _inner->getDuration();
    _innerStarted = true;
    _inner->startWithTarget(target);
}

void RepeatForever::stop() {
    ++_run;
    stopInner();
    Action::stop();
}

void RepeatForever::stopInner() {
    if (_innerStarted) {
        _innerStarted = false;
        _inner->stop();
    }
}

void RepeatForever::step(float dt) {
    if (_target == nullptr) {
        return;
    }
    const uint64_t run = _run;
    _roundTime += dt;
    while (_roundTime >= _innerDuration - FiniteTimeAction::kTimeTolerance) {
        const double finished = _innerDuration;
        _inner->updateProgress(1.0);
        if (run != _run) {
            return;  // the inner action stopped or restarted this one
        }
        _innerStarted = false;
        _inner->stop();
        if (run != _run) {
            return;
        }
        const bool zeroLength = finished <= FiniteTimeAction::kTimeTolerance;
        // With rounds of 0.5 s, a clock at 0.4 and a step of 0.25 make 0.65, so 0.15 is carried
        // over and the new round shows 0.3.
        _roundTime = zeroLength ? 0.0 : _roundTime - finished;
        _innerDuration = _inner->getDuration();
        _innerStarted = true;
        _inner->startWithTarget(_target);
        if (zeroLength) {
            return;  // once a frame, or it would never leave this loop
        }
    }
    // A round closed within the tolerance can leave the clock slightly below zero, which the clamp
    // turns into 0.
    _inner->updateProgress(std::clamp(_roundTime / _innerDuration, 0.0, 1.0));
}

}  // namespace engine
