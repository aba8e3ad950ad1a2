#pragma once

// #include "scenes/ZUGameScene.h"
/* #include <SDL.h>
#include "objects/Gone.h" */
#include "world/ZUWorld.h"
#include "level/Room.h"

inline const char* kName = "__has_include";
inline const char* kRaw = R"x(/* #include <SDL.h> )x";
inline const int kMillion = 1'000'000;
inline const char kQuote = '"';
