#pragma once

#include <cstdint>

#include "engine/actions/Action.h"
#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action over and over; never done, so it ends only when stopped.
//
// Each round ends like an interval action (within 1e-6 s of the inner duration); the inner
// action is then updated to 1, stopped, restarted from the target's values and given the
// time left over, so rounds keep to the frame grid. An inner action of zero length runs once
// a frame. Stopping it (stopAction) and running the same object again later starts afresh.
class RepeatForever : public Action {
public:
    // Null for a null action.
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }

protected:
    RepeatForever() = default;
    bool init(FiniteTimeAction* action);

private:
    void stopInner();

    RefPtr<FiniteTimeAction> _inner;
    double _roundTime = 0.0;      // seconds into the current round
    double _innerDuration = 0.0;  // taken at the start of each round
    bool _innerStarted = false;
    uint64_t _run = 0;
};

}  // namespace engine
