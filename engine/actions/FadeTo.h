#pragma once

#include <cstdint>

#include "engine/actions/IntervalAction.h"

namespace engine {

// Changes the target's opacity from its opacity at the start to `opacity`, through the
// virtual setOpacity, rounded to the nearest whole byte; the end value is exact.
class FadeTo : public IntervalAction {
public:
    // Null for a negative or non-finite duration.
    static FadeTo* create(float duration, uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    uint8_t getEndOpacity() const { return _end; }

protected:
    FadeTo() = default;
    bool init(float duration, uint8_t opacity);

private:
    uint8_t _end = 255;
    uint8_t _start = 255;
};

}  // namespace engine
