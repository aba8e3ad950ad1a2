#include <scenes/ZUGameScene.h>
