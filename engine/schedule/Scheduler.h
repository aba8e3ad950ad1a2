#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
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
    struct UpdateEntry {
        Node* target;
        int priority;
        uint64_t order;
        uint64_t addedInTick;
        bool removed;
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
        bool removed;
    };

    void compact();

    std::vector<UpdateEntry> _updates;  // sorted by (priority, order)
    std::vector<TimerEntry> _timers;    // in order of registration
    uint64_t _nextOrder = 0;
    uint64_t _tickNumber = 0;
    bool _ticking = false;
    bool _needsCompaction = false;
};

}  // namespace engine
