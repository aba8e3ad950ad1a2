#pragma once

#include <functional>

#include "engine/actions/InstantAction.h"

namespace engine {

// Calls a function once, when it is reached. The function may remove the target or stop the
// action running it: the target stays alive until the call returns.
class CallFunc : public InstantAction {
public:
    // Null for an empty function.
    static CallFunc* create(std::function<void()> function);

protected:
    CallFunc() = default;
    bool init(std::function<void()> function);
    void perform() override;

private:
    std::function<void()> _function;
};

}  // namespace engine
