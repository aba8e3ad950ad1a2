#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {

struct Touch;

// Handlers for one touch at a time. `onBegan` answers whether the listener claims the touch;
// a listener with no began handler never claims.
class TouchListener : public Ref {
public:
    static TouchListener* create();

    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    std::function<void(const Touch&)> onCancelled;

    void setSwallowTouches(bool swallow) { _swallowTouches = swallow; }
    bool isSwallowTouches() const { return _swallowTouches; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

private:
    TouchListener() = default;
    bool _swallowTouches = false;
    bool _enabled = true;
};

}  // namespace engine
