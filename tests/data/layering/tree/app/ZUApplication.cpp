#include "state/ZUGlobalData.h"
#include "scenes/ZUGameScene.h"
