#pragma once

#include "objects/Box.h"
#include "world/ZUWorld.h"
