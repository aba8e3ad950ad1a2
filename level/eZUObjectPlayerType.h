#pragma once

// The player's form in a room. Level files name it by class; the numbers are fixed because
// rooms built in code and saved state use them.
enum eZUObjectPlayerType {
    kZUObjectPlayerTypeStandard = 0,
    kZUObjectPlayerTypeWater = 1,
    kZUObjectPlayerTypeMotorbike = 2,
    kZUObjectPlayerTypeCopter = 3,
    kZUObjectPlayerTypeBoat = 4,
    kZUObjectPlayerTypeWaterFalling = 5,
};
