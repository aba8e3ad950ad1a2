#pragma once

#include "engine/actions/IntervalAction.h"
#include "engine/base/RefPtr.h"

namespace engine {

// Wraps an interval action and changes only the progress passed on to it: same duration,
// same start and stop, the inner action sees ease(t) in place of t. Eases map 0 to 0 and 1 to
// exactly 1, so the inner action still ends on its end value.
class EaseAction : public IntervalAction {
public:
    double getDuration() const override { return _inner->getDuration(); }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override { updateProgress(t); }
    void updateProgress(double t) override;

    // The curve, for t from 0 to 1.
    virtual double ease(double t) const = 0;

    IntervalAction* getInnerAction() const { return _inner.get(); }
    float getRate() const { return _rate; }

protected:
    EaseAction() = default;
    // False for a null action or a rate that is not a positive finite number.
    bool initWithAction(IntervalAction* action, float rate);

    float _rate = 1.0f;

private:
    RefPtr<IntervalAction> _inner;
    bool _innerStarted = false;
};

}  // namespace engine
