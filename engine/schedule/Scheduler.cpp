/*
 * Runs per-frame updates and timed callbacks from two flat lists, and cancels them by changing a
 * per-target slot or a flag instead of erasing entries at once. Scheduling appends an entry
 * stamped with its slot's current generation; tick walks both lists by index and passes over
 * entries whose stamp no longer matches. Nothing is erased or sorted while those loops run,
 * because they hold positions in the lists; compact does that work afterwards. The live and dead
 * counts must follow each drop, since they decide when a sweep happens.
 */
#include "engine/schedule/Scheduler.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
// Frame times are sums of 1/60; a small tolerance makes "0.5 s" land on frame 30 exactly.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

namespace {
// Dead entries are swept once there are this many and more than live ones.
constexpr size_t kSweepAt = 64;

// `order` is unique per registration, so no two entries compare equal and the unstable std::sort
// still keeps ties in registration order.
bool updateComesFirst(const auto& a, const auto& b) {
    return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
}
}  // namespace

// Making a slot may grow `_slots`, so a Slot reference taken before the call can dangle.
int64_t Scheduler::slotOf(const Node* target, bool make) {
    if (auto found = _slotOfTarget.find(target); found != _slotOfTarget.end()) {
        return found->second;
    }
    if (!make) {
        return -1;
    }
    uint32_t slot = 0;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        slot = uint32_t(_slots.size());
        _slots.emplace_back();
    }
    _slots[slot] = Slot{target, 0, 0, 0};
    _slotOfTarget.emplace(target, slot);
    return slot;
}

void Scheduler::dropUpdate(uint32_t slot) {
    if (_slots[slot].updateGeneration != 0) {
        _slots[slot].updateGeneration = 0;
        --_liveUpdates;
        ++_deadUpdates;
    }
}

// Marks this one entry, because a target's timers share a generation and clearing that would
// cancel its other keys as well.
void Scheduler::dropTimer(TimerEntry& timer) {
    timer.removed = true;
    --_slots[timer.slot].timers;
    --_liveTimers;
    ++_deadTimers;
}

void Scheduler::releaseIfEmpty(uint32_t slot) {
    Slot& s = _slots[slot];
    if (s.updateGeneration != 0 || s.timers != 0) {
        return;
    }
    // Entries still naming the slot carry generations it will never hand out again.
    _slotOfTarget.erase(s.target);
    // A null target marks the slot as free; clear relies on it to avoid putting the same slot on
    // the free list twice.
    s = Slot{};
    _freeSlots.push_back(slot);
}

void Scheduler::scheduleUpdate(Node* target, int priority) {
    if (target == nullptr) {
        return;
    }
    const auto slot = uint32_t(slotOf(target, true));
    // Kills the earlier entry, if there is one, so registering again leaves one live update. Its
    // new order also puts it behind others of equal priority.
    dropUpdate(slot);
    const uint64_t generation = _nextGeneration++;
    _slots[slot].updateGeneration = generation;
    ++_liveUpdates;
    UpdateEntry entry{target, priority, _nextOrder++, _ticking ? _tickNumber : 0, slot, generation};
    // Appended, and sorted once before the next tick when out of order: inserting in place
    // would shift the entries being walked in a tick, and costs n² for a room of n objects.
    if (_ticking || (!_updates.empty() && updateComesFirst(entry, _updates.back()))) {
        _needsSort = true;
    }
    _updates.push_back(entry);
    compact(false);
}

void Scheduler::unscheduleUpdate(Node* target) {
    const int64_t slot = slotOf(target, false);
    if (slot < 0) {
        return;
    }
    dropUpdate(uint32_t(slot));
    releaseIfEmpty(uint32_t(slot));
    compact(false);
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    const auto found = _slotOfTarget.find(target);
    return found != _slotOfTarget.end() && _slots[found->second].updateGeneration != 0;
}

void Scheduler::schedule(Node* target, const std::string& key, Callback callback, float interval,
                         uint32_t calls, float delay) {
    if (target == nullptr || !callback || calls == 0) {
        return;
    }
    const auto slot = uint32_t(slotOf(target, true));
    if (_slots[slot].timerGeneration == 0) {
        _slots[slot].timerGeneration = _nextGeneration++;
    }
    ++_slots[slot].timers;
    ++_liveTimers;
    // With interval 2 and delay 0.5 the calls are due at 0.5, 2.5 and 4.5 seconds; with delay 0
    // they are due at 2, 4 and 6.
    double first = delay > 0.0f ? delay : std::max(0.0f, interval);
    _timers.push_back(TimerEntry{target, key, std::move(callback), std::max(0.0, double(interval)),
                                 first, 0.0, calls, false, _ticking ? _tickNumber : 0, slot,
                                 _slots[slot].timerGeneration, false});
}

void Scheduler::scheduleOnce(Node* target, const std::string& key, Callback callback, float delay) {
    schedule(target, key, std::move(callback), 0.0f, 1, delay > 0.0f ? delay : 0.0f);
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    const int64_t slot = slotOf(target, false);
    if (slot < 0 || _slots[size_t(slot)].timers == 0) {
        return;
    }
    for (auto& t : _timers) {
        if (t.slot == uint32_t(slot) && isLive(t) && t.key == key) {
            dropTimer(t);
        }
    }
    releaseIfEmpty(uint32_t(slot));
    compact(false);
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    const auto found = _slotOfTarget.find(target);
    if (found == _slotOfTarget.end() || _slots[found->second].timers == 0) {
        return false;
    }
    return std::any_of(_timers.begin(), _timers.end(), [&](const TimerEntry& t) {
        return t.slot == found->second && isLive(t) && t.key == key;
    });
}

void Scheduler::unscheduleAll(const Node* target) {
    const int64_t found = slotOf(target, false);
    if (found < 0) {
        return;
    }
    const auto slot = uint32_t(found);
    dropUpdate(slot);
    Slot& s = _slots[slot];
    // The slot counts live timers only, so entries dropped one by one earlier are not counted dead
    // twice.
    _liveTimers -= s.timers;
    _deadTimers += s.timers;
    s.timers = 0;
    s.timerGeneration = 0;
    releaseIfEmpty(slot);
    compact(false);
}

// During a tick the entries stay in place, dead because their slots now hold generation 0, and the
// slot array stays too since those entries still index it. `_nextGeneration` is not reset, so
// entries added later in the same tick cannot revive them.
void Scheduler::clear() {
    for (uint32_t slot = 0; slot < _slots.size(); ++slot) {
        if (_slots[slot].target != nullptr) {
            _slots[slot] = Slot{};
            _freeSlots.push_back(slot);
        }
    }
    _slotOfTarget.clear();
    _deadUpdates += _liveUpdates;
    _deadTimers += _liveTimers;
    _liveUpdates = 0;
    _liveTimers = 0;
    if (!_ticking) {
        _updates.clear();
        _timers.clear();
        _slots.clear();
        _freeSlots.clear();
        _deadUpdates = 0;
        _deadTimers = 0;
        _needsSort = false;
    }
}

void Scheduler::tick(float dt) {
    ++_tickNumber;
    if (_needsSort) {
        sortUpdates();
    }
    _ticking = true;

    // Entries appended during this tick sit after `count` or carry this tick's number.
    size_t count = _updates.size();
    for (size_t i = 0; i < count && i < _updates.size(); ++i) {
        // A copy, because the update may schedule another node and reallocate `_updates`.
        const UpdateEntry e = _updates[i];
        if (!isLive(e) || e.addedInTick == _tickNumber || e.target->isPaused()) {
            continue;
        }
        RefPtr<Node> keepAlive(e.target);  // the update may remove its own node
        e.target->update(dt);
    }

    count = _timers.size();
    for (size_t i = 0; i < count && i < _timers.size(); ++i) {
        TimerEntry& t = _timers[i];
        if (!isLive(t) || t.addedInTick == _tickNumber || t.target->isPaused()) {
            continue;
        }
        t.elapsed += dt;
        double due = t.fired ? t.interval : t.firstDelay;
        if (t.elapsed + kTimeEpsilon < due) {
            continue;
        }
        // Carries the overshoot so the rhythm does not drift: with interval 0.5 and frames of 0.2
        // s, the call at 0.6 leaves 0.1, and the next comes two frames later, at 1.0. The clamp is
        // for calls that fire up to kTimeEpsilon early, which would otherwise leave a negative
        // remainder.
        t.elapsed = std::max(0.0, t.elapsed - due);
        t.fired = true;
        if (t.callsLeft != kForever) {
            --t.callsLeft;
        }
        bool last = t.callsLeft == 0;
        // The last call is dropped before it runs, so inside the callback isScheduled no longer
        // counts it and the same key can be scheduled afresh.
        if (last) {
            dropTimer(t);
            releaseIfEmpty(t.slot);
        }
        // The callback may schedule more timers (growing the vector) or remove its node.
        Callback callback = last ? std::move(t.callback) : t.callback;
        RefPtr<Node> keepAlive(t.target);
        callback(dt);
    }

    _ticking = false;
    compact(_needsSort);
}

void Scheduler::sortUpdates() {
    std::sort(_updates.begin(), _updates.end(),
              [](const UpdateEntry& a, const UpdateEntry& b) { return updateComesFirst(a, b); });
    _needsSort = false;
}

void Scheduler::compact(bool force) {
    if (_ticking) {
        return;
    }
    // With 63 live entries, 64 dead ones trigger a sweep; with 64 live it takes 65. An unforced
    // sweep thus removes more than it keeps, which pays for the walk.
    if (force || (_deadUpdates >= kSweepAt && _deadUpdates > _liveUpdates)) {
        std::erase_if(_updates, [this](const UpdateEntry& e) { return !isLive(e); });
        if (_needsSort) {
            sortUpdates();
        }
        _deadUpdates = 0;
    }
    if (force || (_deadTimers >= kSweepAt && _deadTimers > _liveTimers)) {
        // Callbacks go last, once the list is whole again: what they hold may reach back here.
        std::vector<Callback> dropped;
        for (TimerEntry& t : _timers) {
            if (!isLive(t) && t.callback) {
                dropped.push_back(std::move(t.callback));
            }
        }
        std::erase_if(_timers, [this](const TimerEntry& t) { return !isLive(t); });
        // Zeroed before the callbacks are destroyed, so timers dropped while that happens still
        // count toward the next sweep.
        _deadTimers = 0;
        dropped.clear();
    }
}

size_t Scheduler::updateCount() const {
    return _liveUpdates;
}

size_t Scheduler::timerCount() const {
    return _liveTimers;
}

}  // namespace engine
