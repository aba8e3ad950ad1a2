/*
 * Turns the kind of the latest input into a target, shown or hidden, and moves the visibility
 * towards it over time. noteInput only sets the target; step has to run each frame for the fade to
 * advance.
 */
#include "engine/input/OnScreenControls.h"

#include <algorithm>

namespace engine {

OnScreenControls& OnScreenControls::instance() {
    static OnScreenControls controls;
    return controls;
}

void OnScreenControls::reset() {
    *this = OnScreenControls();
}

void OnScreenControls::setMode(Mode mode) {
    _mode = mode;
    // Automatic starts from the same hidden state as Never.
    _wanted = mode == Mode::Always;
    _visibility = _wanted ? 1.0f : 0.0f;
}

void OnScreenControls::noteInput(InputSource source) {
    if (_mode != Mode::Automatic) {
        return;
    }
    switch (source) {
        case InputSource::Touch:
            _wanted = true;
            break;
        case InputSource::Keyboard:
        case InputSource::Controller:
            _wanted = false;
            break;
        case InputSource::Replay:
            break;
    }
}

void OnScreenControls::step(float dt) {
    // With a 0.25 second fade, a dt of 0.05 changes visibility by 0.2, so a full fade takes about
    // five steps.
    const float change = kFadeSeconds > 0.0f ? dt / kFadeSeconds : 1.0f;
    _visibility = std::clamp(_visibility + (_wanted ? change : -change), 0.0f, 1.0f);
}

}  // namespace engine
