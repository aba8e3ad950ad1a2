#pragma once

#include "engine/actions/InstantAction.h"

namespace engine {

// Removes the target from its parent (with clean-up) through its virtual removeFromParent,
// so nodes that override the removal get their say. The clean-up stops the target's actions,
// this one's sequence included: whatever follows it in a sequence does not run.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create();

protected:
    RemoveSelf() = default;
    void perform() override;
};

}  // namespace engine
