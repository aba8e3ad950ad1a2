#pragma once

#include "engine/base/Size.h"

namespace engine {
class Node;
}

// What a paused window shows over the frozen room: the room dimmed, "PAUSED" and the keys to
// go on or to quit, in the game's own font.
class PauseOverlay {
public:
    static constexpr const char* kTitle = "PAUSED";
    static constexpr const char* kResumeHint = "ESC, P OR START: RESUME";
    static constexpr const char* kQuitHint = "Q: QUIT";
    static constexpr unsigned char kDimOpacity = 153;

    // A new auto-released overlay for a window of `size` points; null when it cannot be made.
    static engine::Node* create(const engine::Size& size);
};
