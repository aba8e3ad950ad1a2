#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

// Runs the actions of every node, once a frame, targets in the order their first action
// arrived and each target's actions in the order they were run.
//
// Pausing is per action: `freeze` stops the actions a target has now, and actions run later
// still play. That lets a paused (dead) hero float up while an earlier blink stays frozen.
// An action added during a tick takes its first step in the next tick.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    // Starts `action` on `target`; `frozen` holds it until the target is thawed.
    void addAction(Action* action, Node* target, bool frozen);
    void removeAction(Action* action);
    void removeAllActions(const Node* target);
    void removeActionByTag(int tag, const Node* target);
    Action* actionByTag(int tag, const Node* target) const;
    // Counts frozen actions too.
    size_t actionCount(const Node* target) const;

    void freeze(const Node* target);
    void thaw(const Node* target);

    // Drops every action (used when the director is reset).
    void clear();

    void tick(float dt);

private:
    struct Running {
        RefPtr<Action> action;
        bool frozen;
        bool removed;
        uint64_t addedInTick;
    };
    struct TargetActions {
        Node* target;
        std::vector<Running> actions;
    };

    TargetActions* find(const Node* target);
    const TargetActions* find(const Node* target) const;
    void compact();

    std::vector<TargetActions> _targets;  // in order of arrival
    // Where each target sits in _targets: pausing and resuming every object of a room each
    // frame must not scan the whole list.
    std::unordered_map<const Node*, size_t> _index;
    // Records emptied outside a tick, not yet swept out (their target is null).
    size_t _emptyRecords = 0;
    uint64_t _tickNumber = 0;
    bool _ticking = false;
    bool _needsCompaction = false;
};

}  // namespace engine
