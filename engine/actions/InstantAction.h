#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace engine {

// An action that takes no time: it acts once, on its first step (the frame after it was run),
// or when a composite reaches it. Each run, and each round of a repeat, acts again.
class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return _performed; }
    // Acts, unless it already did since it last started.
    void updateProgress(double t) override;

protected:
    InstantAction() = default;
    // What the action does. May remove the target or stop the action running it.
    virtual void perform() = 0;

private:
    bool _performed = false;
};

}  // namespace engine
