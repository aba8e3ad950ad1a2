#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

// Per-frame updates and timed calls, keyed by target node.
//
// Each tick runs, in this order: every per-frame update in ascending priority (ties in order of
// registration), then every timed call in order of registration. Anything registered during a
// tick first runs in the next one, so a delay of 0 means "next frame". A target whose node is
// paused (`Node::isPaused`) is skipped; a node that has not entered a scene yet counts as paused,
// so calls registered before it enters start when it enters.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr uint32_t kForever = std::numeric_limits<uint32_t>::max();

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls `target->update(dt)` every frame. Registering again changes the priority.
    void scheduleUpdate(Node* target, int priority);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;

    // Calls `callback` `calls` times in total (kForever for no end): first after `delay`
    // seconds (after `interval` when the delay is 0), then every `interval` seconds, at most
    // once a frame. A second call under a key already pending does not cancel the first.
    void schedule(Node* target, const std::string& key, Callback callback, float interval,
                  uint32_t calls, float delay);
    void scheduleOnce(Node* target, const std::string& key, Callback callback, float delay);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Removes the target's update and all of its timed calls.
    void unscheduleAll(const Node* target);
    // Drops every entry (used when the director is reset).
    void clear();

    void tick(float dt);

    size_t updateCount() const;
    size_t timerCount() const;

private:
    // Each target with something scheduled has a slot. An entry is live while its generation
    // matches its slot's, so unscheduling a target is a change to its slot alone, however many
    // entries there are; dead entries are swept out once they outnumber the live ones. That
    // keeps tearing down a room of n objects linear in n.
    struct Slot {
        const Node* target = nullptr;
        uint64_t updateGeneration = 0;  // 0: no update
        uint64_t timerGeneration = 0;   // 0: no timed call
        uint32_t timers = 0;            // live timed calls
    };
    struct UpdateEntry {
        Node* target;
        int priority;
        uint64_t order;
        uint64_t addedInTick;
        uint32_t slot;
        uint64_t generation;
    };
    struct TimerEntry {
        Node* target;
        std::string key;
        Callback callback;
        double interval;
        double firstDelay;
        double elapsed;
        uint32_t callsLeft;
        bool fired;
        uint64_t addedInTick;
        uint32_t slot;
        uint64_t generation;
        bool removed;
    };

    bool isLive(const UpdateEntry& e) const {
        return _slots[e.slot].updateGeneration == e.generation;
    }
    bool isLive(const TimerEntry& t) const {
        return !t.removed && _slots[t.slot].timerGeneration == t.generation;
    }
    // The target's slot, or -1 (or a new one when `make`).
    int64_t slotOf(const Node* target, bool make);
    void dropUpdate(uint32_t slot);
    void dropTimer(TimerEntry& timer);
    void releaseIfEmpty(uint32_t slot);
    // Sweeps when dead entries outnumber live ones, or always when `force`.
    void compact(bool force);
    // Updates in (priority, order of scheduling) order again.
    void sortUpdates();

    std::vector<UpdateEntry> _updates;  // sorted by (priority, order) outside a tick
    std::vector<TimerEntry> _timers;    // in order of registration
    std::vector<Slot> _slots;
    std::vector<uint32_t> _freeSlots;
    std::unordered_map<const Node*, uint32_t> _slotOfTarget;
    uint64_t _nextGeneration = 1;
    size_t _liveUpdates = 0;
    size_t _liveTimers = 0;
    size_t _deadUpdates = 0;
    size_t _deadTimers = 0;
    uint64_t _nextOrder = 0;
    uint64_t _tickNumber = 0;
    bool _ticking = false;
    bool _needsSort = false;
};

}  // namespace engine
