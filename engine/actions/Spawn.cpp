/*
 * Runs parts side by side on one clock: an update turns overall progress into seconds and scales
 * them to each running part's own duration. A part that reaches its end is marked as not running
 * and is skipped until the next start, even if t falls back. _run changes on start and stop, and
 * the loop leaves once it differs from the copy taken.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <new>

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    Spawn* action = new (std::nothrow) Spawn();
    return autoreleasedOrNull(action, action && action->init(actions));
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    if (actions.empty()) {
        return false;
    }
    // The search covers only the entries before i, so a result of begin() + i means there is no
    // earlier copy.
    for (size_t i = 0; i < actions.size(); ++i) {
        // One object cannot run twice at once.
        if (actions[i] == nullptr ||
            std::find(actions.begin(), actions.begin() + i, actions[i]) != actions.begin() + i) {
            return false;
        }
        _parts.push_back(Part{RefPtr<FiniteTimeAction>(actions[i]), 0.0, false});
    }
    return true;
}

double Spawn::getDuration() const {
    double longest = 0.0;
    for (const auto& part : _parts) {
        longest = std::max(longest, part.action->getDuration());
    }
    return longest;
}

void Spawn::startWithTarget(Node* target) {
    stopRunningParts();  // re-run while still running
    IntervalAction::startWithTarget(target);
    ++_run;
    for (auto& part : _parts) {
        part.duration = part.action->getDuration();
        part.running = true;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    ++_run;
    stopRunningParts();
    IntervalAction::stop();
}

void Spawn::stopRunningParts() {
    for (auto& part : _parts) {
        if (part.running) {
            part.running = false;
            part.action->stop();
        }
    }
}

void Spawn::updateProgress(double t) {
    if (_target == nullptr) {
        return;
    }
    const uint64_t run = _run;
    const bool atEnd = t >= 1.0;
    const double time = t * runDuration();
    for (auto& part : _parts) {
        if (!part.running) {
            continue;
        }
        FiniteTimeAction* action = part.action.get();
        // With parts of 1 s and 2 s, t = 0.75 gives time 1.5: the first part is finished and the
        // second is set to 0.75.
        if (!atEnd && time < part.duration - kTimeTolerance) {
            action->updateProgress(std::clamp(time / part.duration, 0.0, 1.0));
            // Checked after an ordinary update too, as the loop would otherwise go on to further
            // parts of an interrupted run.
            if (run != _run) {
                return;
            }
            continue;
        }
        action->updateProgress(1.0);
        if (run != _run) {
            return;  // the part stopped or restarted the spawn
        }
        part.running = false;
        action->stop();
        if (run != _run) {
            return;
        }
    }
}

}  // namespace engine
