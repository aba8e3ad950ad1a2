#pragma once

// Where the player stands with respect to a ladder. Ladder pieces offer 1, 3 and 4 for one
// frame while the player is at them; the player enters and leaves 2 itself.
enum eZUObjectPlayer_LadderState {
    kZUObjectPlayer_LadderStateNone = 0,
    kZUObjectPlayer_LadderStateCanClimbUp = 1,
    kZUObjectPlayer_LadderStateClimbing = 2,
    kZUObjectPlayer_LadderStateCanClimbUpOrDown = 3,
    kZUObjectPlayer_LadderStateCanClimbDown = 4,
};
