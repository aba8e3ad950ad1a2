#include <SDL.h>

#include "scenes/ZUGameScene.h"
