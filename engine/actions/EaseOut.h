#pragma once

#include "engine/actions/EaseAction.h"

namespace engine {

// Ends slowly: progress t^(1/rate). A rate of 1 leaves the timing unchanged.
class EaseOut : public EaseAction {
public:
    // Null for a null action or a rate that is not positive.
    static EaseOut* create(IntervalAction* action, float rate);

    double ease(double t) const override;

protected:
    EaseOut() = default;
};

}  // namespace engine
