#include <SDL.h>
#include <SDL2/SDL_events.h>
#include <vector>

#include "world/ZUWorld.h"
