#include "scenes/ZUGameScene.h"

#if __has_include("objects/Extra.h")
#endif
