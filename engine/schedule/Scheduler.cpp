#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Frame times are sums of 1/60; a small tolerance makes "0.5 s" land on frame 30 exactly.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (target == nullptr) {
        return;
    }
    unscheduleUpdate(target);
    UpdateEntry entry{target, priority, _nextOrder++, _ticking ? _tickNumber : 0, false};
    auto pos = std::upper_bound(
        _updates.begin(), _updates.end(), entry, [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    if (_ticking) {
        // Inserting would shift the entries being walked; append unsorted and sort later.
        _updates.push_back(entry);
        _needsCompaction = true;
    } else {
        _updates.insert(pos, entry);
    }
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& e : _updates) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            _needsCompaction = true;
        }
    }
    if (!_ticking) {
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(_updates.begin(), _updates.end(),
                       [&](const UpdateEntry& e) { return e.target == target && !e.removed; });
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval,
                         uint32_t calls, float delay) {
    if (target == nullptr || !callback || calls == 0) {
        return;
    }
    double first = delay > 0.0f ? delay : std::max(0.0f, interval);
    _timers.push_back(TimerEntry{target, key, std::move(callback), std::max(0.0, double(interval)),
                                 first, 0.0, calls, false, _ticking ? _tickNumber : 0, false});
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0.0f, 1, delay > 0.0f ? delay : 0.0f);
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (auto& t : _timers) {
        if (t.target == target && t.key == key && !t.removed) {
            t.removed = true;
            _needsCompaction = true;
        }
    }
    if (!_ticking) {
        compact();
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const TimerEntry& t) {
        return t.target == target && t.key == key && !t.removed;
    });
}

void Scheduler::unscheduleAll(const Node* target) {
    for (auto& e : _updates) {
        if (e.target == target && !e.removed) {
            e.removed = true;
            _needsCompaction = true;
        }
    }
    for (auto& t : _timers) {
        if (t.target == target && !t.removed) {
            t.removed = true;
            _needsCompaction = true;
        }
    }
    if (!_ticking) {
        compact();
    }
}

void Scheduler::clear() {
    if (_ticking) {
        for (auto& e : _updates)
            e.removed = true;
        for (auto& t : _timers)
            t.removed = true;
        _needsCompaction = true;
        return;
    }
    _updates.clear();
    _timers.clear();
}

void Scheduler::tick(float dt) {
    ++_tickNumber;
    _ticking = true;

    // Entries appended during this tick sit after `count` or carry this tick's number.
    size_t count = _updates.size();
    for (size_t i = 0; i < count && i < _updates.size(); ++i) {
        UpdateEntry e = _updates[i];
        if (e.removed || e.addedInTick == _tickNumber || e.target->isPaused()) {
            continue;
        }
        RefPtr<Node> keepAlive(e.target);  // the update may remove its own node
        e.target->update(dt);
    }

    count = _timers.size();
    for (size_t i = 0; i < count && i < _timers.size(); ++i) {
        TimerEntry& t = _timers[i];
        if (t.removed || t.addedInTick == _tickNumber || t.target->isPaused()) {
            continue;
        }
        t.elapsed += dt;
        double due = t.fired ? t.interval : t.firstDelay;
        if (t.elapsed + kTimeEpsilon < due) {
            continue;
        }
        t.elapsed = std::max(0.0, t.elapsed - due);
        t.fired = true;
        if (t.callsLeft != kForever) {
            --t.callsLeft;
        }
        bool last = t.callsLeft == 0;
        if (last) {
            t.removed = true;
            _needsCompaction = true;
        }
        // The callback may schedule more timers (growing the vector) or remove its node.
        Callback callback = last ? std::move(t.callback) : t.callback;
        RefPtr<Node> keepAlive(t.target);
        callback(dt);
    }

    _ticking = false;
    compact();
}

void Scheduler::compact() {
    if (!_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    std::erase_if(_updates, [](const UpdateEntry& e) { return e.removed; });
    std::stable_sort(
        _updates.begin(), _updates.end(), [](const UpdateEntry& a, const UpdateEntry& b) {
            return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
        });
    std::erase_if(_timers, [](const TimerEntry& t) { return t.removed; });
}

size_t Scheduler::updateCount() const {
    return static_cast<size_t>(std::count_if(_updates.begin(), _updates.end(),
                                             [](const UpdateEntry& e) { return !e.removed; }));
}

size_t Scheduler::timerCount() const {
    return static_cast<size_t>(std::count_if(_timers.begin(), _timers.end(),
                                             [](const TimerEntry& t) { return !t.removed; }));
}

}  // namespace engine
