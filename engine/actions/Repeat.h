#pragma once

#include <cstdint>

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs an action `times` times in a row, as one interval action of times × its duration.
//
// The inner action is restarted for each round, reading the target afresh (instant actions
// inside act every round). The repeat's own clock places the rounds, so time left over at the
// end of a round flows into the next; rounds that end on the same step all run, in order.
// Repeating 0 times does nothing and is done on the first step.
//
// The inner action may stop the repeat (see Sequence); stopping it stops the round under way.
class Repeat : public IntervalAction {
public:
    // Null for a null action or a negative count.
    static Repeat* create(FiniteTimeAction* action, int times);

    double getDuration() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateProgress(t); }
    void updateProgress(double t) override;

    FiniteTimeAction* getInnerAction() const { return _inner.get(); }
    int getTimes() const { return _times; }

protected:
    Repeat() = default;
    bool init(FiniteTimeAction* action, int times);

private:
    void stopInner();

    RefPtr<FiniteTimeAction> _inner;
    int _times = 0;
    int _completed = 0;
    double _innerDuration = 0.0;  // taken at the start of the run
    bool _innerStarted = false;
    uint64_t _run = 0;
};

}  // namespace engine
