#pragma once

#include "engine/actions/EaseAction.h"

namespace engine {

// Starts slowly: progress t^rate.
class EaseIn : public EaseAction {
public:
    // Null for a null action or a rate that is not positive.
    static EaseIn* create(IntervalAction* action, float rate);

    double ease(double t) const override;

protected:
    EaseIn() = default;
};

}  // namespace engine
