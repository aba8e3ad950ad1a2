#include "engine/platform/Audio.h"
#include "engine/null/NullAudio.h"
