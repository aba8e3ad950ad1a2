#pragma once

#include "engine/platform/Audio.h"
