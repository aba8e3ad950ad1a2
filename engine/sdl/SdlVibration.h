#pragma once

#include "engine/platform/Vibration.h"

namespace engine {

class SdlInput;

// A desktop has no motor of its own: a vibration rumbles every game controller the input has
// open, for the time asked; without one it does nothing. The input must outlive it.
class SdlVibration : public Vibration {
public:
    static constexpr unsigned short kStrength = 0xC000;

    explicit SdlVibration(SdlInput& input) : _input(input) {}

    // Durations that are not a positive number are ignored.
    void vibrate(float seconds) override;

private:
    SdlInput& _input;
};

}  // namespace engine
