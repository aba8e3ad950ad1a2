/*
 * Includes one header directly and another through a macro name.
 */
#include "objects/Box.h"

#define HERO_CONFIG "player/Config.h"
#include HERO_CONFIG
