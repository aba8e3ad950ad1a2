#pragma once

#include "engine/actions/EaseAction.h"

namespace engine {

// Slow at both ends: 0.5·(2t)^rate for the first half, 1 − 0.5·(2 − 2t)^rate for the second.
class EaseInOut : public EaseAction {
public:
    // Null for a null action or a rate that is not positive.
    static EaseInOut* create(IntervalAction* action, float rate);

    double ease(double t) const override;

protected:
    EaseInOut() = default;
};

}  // namespace engine
