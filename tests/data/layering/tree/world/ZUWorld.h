#pragma once

#include "engine/base/Ref.h"
#include "scenes/ZUGameScene.h"
