#pragma once

#include "engine/input/GameButtons.h"

namespace engine {
class Sprite;
}

// One row of the HUD's control table: what the control is pressed by and what it lights.
struct ZUHudControlState {
    // The key or controller button that presses this control too.
    engine::GameButton key = engine::GameButton::Left;
    // A button's picture frames; the pad's directions share the pad picture and have none.
    const char* releasedFrame = nullptr;
    const char* pressedFrame = nullptr;

    bool pressed = false;               // by a touch; keys are read apart
    int touchId = -1;                   // the touch holding it, −1 when none
    engine::Sprite* region = nullptr;   // invisible; hidden, it ignores touches and keys
    engine::Sprite* picture = nullptr;  // the button picture; none for a direction
};
