/*
 * Maps one progress value onto a chain of parts by comparing elapsed seconds with a table of end
 * times. startWithTarget builds the table and starts the first part; updateProgress finishes the
 * parts that are due and starts the next ones. After the last part _current equals the part count,
 * and further updates do nothing until a restart.
 */
#include "engine/actions/Sequence.h"

#include <algorithm>
#include <new>

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    Sequence* action = new (std::nothrow) Sequence();
    return autoreleasedOrNull(action, action && action->init(actions));
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty() ||
        std::any_of(actions.begin(), actions.end(), [](auto* a) { return a == nullptr; })) {
        return false;
    }
    _parts.assign(actions.begin(), actions.end());
    return true;
}

FiniteTimeAction* Sequence::getPart(size_t index) const {
    return index < _parts.size() ? _parts[index].get() : nullptr;
}

double Sequence::getDuration() const {
    double total = 0.0;
    for (const auto& part : _parts) {
        total += part->getDuration();
    }
    return total;
}

void Sequence::startWithTarget(Node* target) {
    stopCurrentPart();  // re-run while still running
    IntervalAction::startWithTarget(target);
    ++_run;
    // Summed in the same order as getDuration, so the last end equals the run's duration.
    _ends.clear();
    double end = 0.0;
    // Parts of 1 s and 3 s give ends 1 and 4. At t = 0.625 the time is 2.5, so the first part is
    // over and the second is at (2.5 - 1) / 3 = 0.5.
    for (const auto& part : _parts) {
        end += part->getDuration();
        _ends.push_back(end);
    }
    _current = 0;
    _currentStarted = true;
    _parts.front()->startWithTarget(target);
}

void Sequence::stop() {
    ++_run;
    stopCurrentPart();
    IntervalAction::stop();
}

void Sequence::stopCurrentPart() {
    if (_currentStarted && _current < _parts.size()) {
        // Cleared first, so a re-entrant call from the part's stop finds nothing to stop.
        _currentStarted = false;
        _parts[_current]->stop();
    }
    _currentStarted = false;
}

void Sequence::updateProgress(double t) {
    if (_target == nullptr) {
        return;
    }
    const uint64_t run = _run;
    const bool atEnd = t >= 1.0;
    const double time = t * runDuration();
    while (_current < _parts.size()) {
        FiniteTimeAction* part = _parts[_current].get();
        if (!_currentStarted) {
            _currentStarted = true;
            part->startWithTarget(_target);
        }
        const double start = _current == 0 ? 0.0 : _ends[_current - 1];
        const double end = _ends[_current];
        // At the end the time test is skipped, so rounding in the product cannot leave a last part
        // unfinished.
        if (!atEnd && time < end - kTimeTolerance) {
            const double span = end - start;
            // The clamp covers a time just below start, which occurs when the part before ended
            // within the tolerance.
            part->updateProgress(span > 0.0 ? std::clamp((time - start) / span, 0.0, 1.0) : 0.0);
            return;
        }
        part->updateProgress(1.0);
        if (run != _run) {
            return;  // the part stopped or restarted the sequence
        }
        // Moved on before stopping, so a re-entrant stop does not stop the part twice.
        _currentStarted = false;
        ++_current;
        part->stop();
        if (run != _run) {
            return;
        }
    }
}

}  // namespace engine
