#pragma once

#include <cstdint>
#include <vector>

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Runs its parts one after the other, as one interval action over the sum of their durations.
//
// Each part starts when the one before it ends (the first when the sequence starts), reading
// the target as it is then. The sequence's own clock decides where each part is, so time left
// over when a part ends flows into the next: Sequence(DelayTime(0.025), DelayTime(0.025),
// CallFunc) calls on the third frame, as one 0.05 s delay would. Every part is started,
// updated to 1 and stopped in order, even when several end on the same step, so
// Sequence(DelayTime(0), CallFunc) calls on its first step.
//
// A part may stop the sequence (a call-back that removes the target, or stops or re-runs the
// sequence): the sequence then goes no further in that step. Stopping the sequence stops the
// part in progress; running it again starts afresh from the first part.
class Sequence : public IntervalAction {
public:
    // Null for an empty list or one holding a null action.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    double getDuration() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateProgress(t); }
    void updateProgress(double t) override;

    size_t getPartCount() const { return _parts.size(); }
    FiniteTimeAction* getPart(size_t index) const;

protected:
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);

private:
    void stopCurrentPart();

    std::vector<RefPtr<FiniteTimeAction>> _parts;
    std::vector<double> _ends;  // each part's end time, taken at the start of the run
    size_t _current = 0;
    bool _currentStarted = false;
    uint64_t _run = 0;  // changes on every start and stop: tells a step it was interrupted
};

}  // namespace engine
