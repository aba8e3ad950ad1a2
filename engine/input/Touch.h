#pragma once

#include "engine/base/Vec2.h"

namespace engine {

// One finger (or the mouse) on the screen. The id stays the same from began to ended, so a
// listener can follow one finger while others come and go. Locations are in window points,
// origin bottom-left, y up.
struct Touch {
    int id = 0;
    Vec2 location;
    Vec2 previousLocation;
    Vec2 startLocation;
};

}  // namespace engine
