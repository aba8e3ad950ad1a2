#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::~ActionManager() {
    _ticking = false;
    clear();
}

ActionManager::TargetActions* ActionManager::find(const Node* target) {
    auto it = _index.find(target);
    return it == _index.end() ? nullptr : &_targets[it->second];
}

const ActionManager::TargetActions* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

void ActionManager::addAction(Action* action, Node* target, bool frozen) {
    if (action == nullptr || target == nullptr) {
        return;
    }
    TargetActions* record = find(target);
    if (record == nullptr) {
        _index.emplace(target, _targets.size());
        _targets.push_back(TargetActions{target, {}});
        record = &_targets.back();
    }
    // Running the same action object twice on one target is a programming error; keep one.
    for (auto& r : record->actions) {
        if (r.action.get() == action && !r.removed) {
            r.removed = true;
            _needsCompaction = true;
        }
    }
    record->actions.push_back(
        Running{RefPtr<Action>(action), frozen, false, _ticking ? _tickNumber : 0});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) {
        return;
    }
    for (auto& t : _targets) {
        for (auto& r : t.actions) {
            if (r.action.get() == action && !r.removed) {
                r.removed = true;
                _needsCompaction = true;
                action->stop();
            }
        }
    }
    if (!_ticking) {
        compact();
    }
}

void ActionManager::removeAllActions(const Node* target) {
    TargetActions* record = find(target);
    if (record == nullptr) {
        return;
    }
    // stop() may run code that adds actions; collect first.
    std::vector<RefPtr<Action>> stopped;
    for (auto& r : record->actions) {
        if (!r.removed) {
            r.removed = true;
            stopped.push_back(r.action);
        }
    }
    std::vector<Running> released;  // let go once the records are consistent again
    if (_ticking) {
        _needsCompaction = true;
    } else {
        // Only this target's record empties, and leaves the index at once, so actions run on
        // it later arrive last as before; the emptied records are swept out in bulk, or a room
        // of n objects would cost n sweeps of every target to tear down.
        released.swap(record->actions);
        record->target = nullptr;
        _index.erase(target);
        ++_emptyRecords;
    }
    for (auto& a : stopped) {
        a->stop();
    }
    if (!_ticking && _emptyRecords >= 64 && _emptyRecords * 2 > _targets.size()) {
        _needsCompaction = true;
        compact();
    }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
    if (Action* a = actionByTag(tag, target)) {
        removeAction(a);
    }
}

Action* ActionManager::actionByTag(int tag, const Node* target) const {
    const TargetActions* record = find(target);
    if (record == nullptr) {
        return nullptr;
    }
    for (const auto& r : record->actions) {
        if (!r.removed && r.action->tag() == tag) {
            return r.action.get();
        }
    }
    return nullptr;
}

size_t ActionManager::actionCount(const Node* target) const {
    const TargetActions* record = find(target);
    if (record == nullptr) {
        return 0;
    }
    return static_cast<size_t>(std::count_if(record->actions.begin(), record->actions.end(),
                                             [](const Running& r) { return !r.removed; }));
}

void ActionManager::freeze(const Node* target) {
    if (TargetActions* record = find(target)) {
        for (auto& r : record->actions) {
            r.frozen = true;
        }
    }
}

void ActionManager::thaw(const Node* target) {
    if (TargetActions* record = find(target)) {
        for (auto& r : record->actions) {
            r.frozen = false;
        }
    }
}

void ActionManager::clear() {
    for (auto& t : _targets) {
        for (auto& r : t.actions) {
            r.removed = true;
        }
    }
    _needsCompaction = true;
    if (!_ticking) {
        std::vector<TargetActions> old;
        old.swap(_targets);  // releasing actions may touch the manager again
        _index.clear();
        _emptyRecords = 0;
        _needsCompaction = false;
    }
}

void ActionManager::tick(float dt) {
    ++_tickNumber;
    _ticking = true;
    // Walk by index: steps may add targets and actions (vectors may reallocate).
    for (size_t ti = 0; ti < _targets.size(); ++ti) {
        Node* target = _targets[ti].target;
        for (size_t ai = 0; ai < _targets[ti].actions.size(); ++ai) {
            Running& r = _targets[ti].actions[ai];
            if (r.removed || r.frozen || r.addedInTick == _tickNumber) {
                continue;
            }
            RefPtr<Action> action = r.action;
            RefPtr<Node> keepAlive(target);
            action->step(dt);
            // The step may have removed or replaced this action; look it up again.
            Running& again = _targets[ti].actions[ai];
            if (!again.removed && again.action.get() == action.get() && action->isDone()) {
                again.removed = true;
                _needsCompaction = true;
                action->stop();
            }
        }
    }
    _ticking = false;
    compact();
}

void ActionManager::compact() {
    if (!_needsCompaction) {
        return;
    }
    _needsCompaction = false;
    // Move the dead actions out before releasing them: a destructor may re-enter the manager.
    std::vector<RefPtr<Action>> dead;
    for (auto& t : _targets) {
        for (auto& r : t.actions) {
            if (r.removed) {
                dead.push_back(std::move(r.action));
            }
        }
        std::erase_if(t.actions, [](const Running& r) { return r.removed; });
    }
    size_t before = _targets.size();
    std::erase_if(_targets, [](const TargetActions& t) { return t.actions.empty(); });
    _emptyRecords = 0;
    if (_targets.size() != before) {
        _index.clear();
        for (size_t i = 0; i < _targets.size(); ++i) {
            _index.emplace(_targets[i].target, i);
        }
    }
    dead.clear();
}

}  // namespace engine
