#pragma once

// The player's form in a room. Level files name it by class; the numbers are fixed because
// rooms built in code and saved state use them. Any int is a value: a number that names no
// form still travels as itself.
enum eZUObjectPlayerType : int {
    kZUObjectPlayerTypeStandard = 0,
    kZUObjectPlayerTypeWater = 1,
    kZUObjectPlayerTypeMotorbike = 2,
    kZUObjectPlayerTypeCopter = 3,
    kZUObjectPlayerTypeBoat = 4,
    kZUObjectPlayerTypeWaterFalling = 5,
};
