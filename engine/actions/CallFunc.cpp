/*
 * Wraps a function as an instant action; an empty one is refused at creation, so perform can call
 * it without a check.
 */
#include "engine/actions/CallFunc.h"

#include <new>
#include <utility>

namespace engine {

CallFunc* CallFunc::create(std::function<void()> function) {
    CallFunc* action = new (std::nothrow) CallFunc();
    return autoreleasedOrNull(action, action && action->init(std::move(function)));
}

bool CallFunc::init(std::function<void()> function) {
    if (!function) {
        return false;
    }
    _function = std::move(function);
    return true;
}

void CallFunc::perform() {
    _function();
}

}  // namespace engine
