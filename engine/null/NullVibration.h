#pragma once

#include <cstddef>

#include "engine/platform/Vibration.h"

namespace engine {

// No motor; counts the requests so tests can see the shudder asked for one.
class NullVibration : public Vibration {
public:
    // Durations that are not a positive number are ignored.
    void vibrate(float seconds) override;

    size_t vibrationCount() const { return _vibrationCount; }
    // 0 until the first vibration.
    float lastDuration() const { return _lastDuration; }

private:
    size_t _vibrationCount = 0;
    float _lastDuration = 0.0f;
};

}  // namespace engine
