#pragma once

// The edge the player leaves a room through, and so the way a room change slides. Level
// files store the same numbers as a room's enter direction.
enum eZUTransitionDirection : int {
    kZUTransitionDirectionNone = -1,  // take the target room's own enter direction
    kZUTransitionDirectionDown = 0,   // out through the bottom: the new room comes from below
    kZUTransitionDirectionUp = 1,     // out through the top: the new room comes from above
    kZUTransitionDirectionRight = 2,
    kZUTransitionDirectionLeft = 3,
};
