#pragma once

#include "engine/input/GameButtons.h"

namespace engine {

// How much of the on-screen controls (a direction pad and buttons drawn for fingers) to show,
// 0 to 1. A phone always shows them. On a desktop they are for the mouse and a touch screen:
// in the automatic mode they show while the last input came from a finger or the mouse and
// fade out once a key or a controller button is used, so that a player on the keyboard sees
// the room behind them. Only drawing reads this; what the controls do never changes.
class OnScreenControls {
public:
    enum class Mode { Always, Never, Automatic };

    static constexpr float kFadeSeconds = 0.25f;

    static OnScreenControls& instance();

    // Always, with the controls fully shown.
    void reset();
    // Always and Never take effect at once; Automatic starts hidden until a finger or the
    // mouse is used.
    void setMode(Mode mode);
    Mode mode() const { return _mode; }
    // Input arrived from `source` (replays count as nothing).
    void noteInput(InputSource source);
    // One frame of the fade.
    void step(float dt);
    float visibility() const { return _visibility; }

private:
    Mode _mode = Mode::Always;
    bool _wanted = true;
    float _visibility = 1.0f;
};

}  // namespace engine
