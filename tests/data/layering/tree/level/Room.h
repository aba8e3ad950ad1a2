#pragma once

#include "engine/base/Ref.h"
#include "level/RoomTile.h"
