#pragma once

#include <SDL.h>

#include "engine/base/Ref.h"
