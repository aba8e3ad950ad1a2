#include "objects/Box.h"
#include "scenes/ZUGameScene.h"
