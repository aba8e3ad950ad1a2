#pragma once

#include <cstdint>

#include "engine/actions/IntervalAction.h"
#include "engine/base/ColorRGB.h"

namespace engine {

// Changes the target's colour from its colour at the start to `color`, through the virtual
// setColor. Each channel is rounded to the nearest whole byte; the end colour is exact.
class TintTo : public IntervalAction {
public:
    // Null for a negative or non-finite duration.
    static TintTo* create(float duration, uint8_t r, uint8_t g, uint8_t b);
    static TintTo* create(float duration, const ColorRGB& color);

    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    TintTo() = default;
    bool init(float duration, const ColorRGB& color);

private:
    ColorRGB _end;
    ColorRGB _start;
};

}  // namespace engine
