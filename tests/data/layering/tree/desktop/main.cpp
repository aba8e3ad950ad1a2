#include <SDL.h>

#include "engine/sdl/Window.h"
#include "scenes/ZUGameScene.h"
