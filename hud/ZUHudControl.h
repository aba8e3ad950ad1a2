#pragma once

#include <cstdint>

// The six controls of the HUD, in the order the player reads their flags: the pad's four
// directions, then the two buttons.
enum class ZUHudControl : uint8_t { Left, Right, Up, Down, Jump, Punch };
