#pragma once

// How a grid object is drawn and how its cells are turned when it claims them. Any other
// value is kept but changes neither.
enum eZUObjectOrientation : int {
    kZUObjectOrientationNormal = 0,
    kZUObjectOrientationFlipped = 1,     // mirrored; cells turned a quarter turn
    kZUObjectOrientationRotated180 = 2,  // cells turned a half turn
    kZUObjectOrientationRotated270 = 3,  // cells turned three quarters
};
