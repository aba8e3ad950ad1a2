#pragma once

namespace engine {

// The device's vibration motor; devices without one do nothing.
class Vibration {
public:
    virtual ~Vibration() = default;

    virtual void vibrate(float seconds) = 0;
};

}  // namespace engine
