#include "engine/base/Ref.h"
#include "engine/sdl/Window.h"
