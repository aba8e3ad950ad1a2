// ZUObjectPlayer on ladders: the ladder pieces offer a state each frame; the player starts and
// stops climbing from it.
#include "player/ZUObjectPlayer.h"

// The changes for climbing happen only on entering that state, so setting it again does not repeat
// them.
void ZUObjectPlayer::setLadderState(eZUObjectPlayer_LadderState state) {
    if (state == _ladderState) {
        return;
    }
    _ladderState = state;
    if (state == kZUObjectPlayer_LadderStateClimbing) {
        setSizeInSubBlocks(kStandingSize);
        setInWater(false);
    }
}

void ZUObjectPlayer::updateLadderState() {
    // Without an offered piece there is nothing to hold on to, and the state stays as it was.
    auto startClimbing = [this] {
        if (_ladderPiece != nullptr) {
            setLadderState(kZUObjectPlayer_LadderStateClimbing);
            _climbingLadderPiece = _ladderPiece;
        }
    };
    switch (_ladderState) {
        case kZUObjectPlayer_LadderStateCanClimbUp:
            if (isUpHeld()) {
                startClimbing();
            }
            break;
        case kZUObjectPlayer_LadderStateClimbing:
            if (_climbingLadderPiece != nullptr) {
                // Keeps the climber centred on the piece where he started.
                setPositionX(_climbingLadderPiece->getPositionX());
            }
            // Reads the touch flag before it is cleared below, so the pieces' collisions must come
            // before this call.
            if (_hitFloor || !_isTouchingLadder) {
                setLadderState(kZUObjectPlayer_LadderStateNone);
                _climbingLadderPiece = nullptr;
            }
            break;
        case kZUObjectPlayer_LadderStateCanClimbUpOrDown:
            if (isUpHeld() || isDownHeld()) {
                startClimbing();
            }
            break;
        case kZUObjectPlayer_LadderStateCanClimbDown:
            if (isDownHeld()) {
                startClimbing();
            }
            break;
        default:
            break;
    }

    // Ladder pieces offer their state anew each frame.
    _isTouchingLadder = false;
    // Taken before the offer is dropped, or it would always be false. An offer to climb only down
    // does not count.
    _isAtLadder = _ladderState == kZUObjectPlayer_LadderStateCanClimbUp ||
                  _ladderState == kZUObjectPlayer_LadderStateCanClimbUpOrDown;
    // Pieces make offers only in the None state, so an unused offer must go before another can
    // come; climbing persists.
    if (_ladderState != kZUObjectPlayer_LadderStateNone &&
        _ladderState != kZUObjectPlayer_LadderStateClimbing) {
        setLadderState(kZUObjectPlayer_LadderStateNone);
    }
}
