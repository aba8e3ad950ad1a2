#include "app/ZUGlobalData.h"
#include "scenes/ZUGameScene.h"
