#pragma once

#include "level/Room.h"
#include "scenes/ZUGameScene.h"
