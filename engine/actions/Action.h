#pragma once

#include "engine/base/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls `startWithTarget` when
// the action is run, then `step(dt)` once a frame until `isDone`, then `stop`.
//
// An action can be run again after it finished or was stopped: `startWithTarget` restarts it
// from the target's current values.
class Action : public Ref {
public:
    virtual void startWithTarget(Node* target);
    virtual void stop();
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

    Node* target() const { return _target; }
    int tag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;  // not retained: the manager keeps the target alive while stepping

private:
    int _tag = -1;
};

}  // namespace engine
