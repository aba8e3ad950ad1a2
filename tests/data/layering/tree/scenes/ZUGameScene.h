#pragma once

#include "objects/Box.h"
#include "scenes/world/ZUWorld.h"
