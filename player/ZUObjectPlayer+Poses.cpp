// ZUObjectPlayer's poses: its sizes, ducking, the frame for each pose, the fist's place and the
// thought bubble with a vehicle.
#include <algorithm>
#include <cmath>

#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/SpriteFrameCache.h"
#include "player/ZUObjectPlayer.h"
#include "state/ZUGlobalData.h"
#include "world/ZUGridView.h"

engine::Size ZUObjectPlayer::sizeInSubBlocks() const {
    return _sizeInSubBlocks;
}

// One column is added because a player standing between cells overlaps one more: a width of 2
// gives 3. The clamp keeps the conversion to int in range.
void ZUObjectPlayer::setSizeInSubBlocks(const engine::Size& size) {
    _sizeInSubBlocks = size;
    _collisionColumns = int(std::ceil(std::clamp(size.width, 0.0f, ZUGridView::kCellLimit))) + 1;
}

// The order is the numbering showFrame uses, and the three walking pictures must stay consecutive
// because they are reached by adding 0 to 2 to kFrameWalk0.
std::vector<std::string> ZUObjectPlayer::eligibleTextures() const {
    return {"StandardStanding.png",     "StandardFalling.png",       "StandardPunching.png",
            "StandardDucking.png",      "WalkingRightFootFirst.png", "WalkingNeutral.png",
            "WalkingLeftFootFirst.png", "SwimmingFrame00.png",       "SwimmingFrame01.png",
            "SwimmingPunching.png",     "LadderClimbFrame00.png",    "LadderClimbFrame01.png"};
}

int ZUObjectPlayer::updatePriority() const {
    return 2;
}

// Size and position change together. The drop is subtracted once and added back once; the early
// return keeps a repeated call from moving the player again.
void ZUObjectPlayer::setDucking(bool ducking) {
    if (ducking == _isDucking) {
        return;
    }
    _isDucking = ducking;
    if (ducking) {
        setSizeInSubBlocks(kDuckingSize);
        setPositionY(getPositionY() - _duckDrop);
    } else {
        setSizeInSubBlocks(kStandingSize);
        setPositionY(getPositionY() + _duckDrop);
        _isForcedDucking = false;
    }
}

void ZUObjectPlayer::setDucking(bool ducking, bool forced) {
    setDucking(ducking);
    // An unforced call does not set the flag, though standing up clears it in either case.
    if (forced) {
        _isForcedDucking = ducking;
    }
}

void ZUObjectPlayer::setFlippedX(bool flipped) {
    const bool changed = flipped != isFlippedX();
    ZUObject::setFlippedX(flipped);
    // The fist moves only on a real turn, and may not exist yet.
    if (!changed || _fistSprite == nullptr) {
        return;
    }
    _heldFistSprite->setVisible(false);
    // A flying ring punch keeps its place.
    if (canUseRing() && _hasRing) {
        return;
    }
    placeFist(_fistSprite);
    _fistSprite->setVisible(false);
}

// Puts the fist just outside the edge the player faces: unflipped, its left side sits at x =
// width; flipped, its right side sits at 0. In water it is 4 points lower.
void ZUObjectPlayer::placeFist(engine::Sprite* fist) {
    const engine::Size size = getContentSize();
    const float y = getAnchorPointInPoints().y - (_isInWater ? 4.0f : 0.0f);
    if (isFlippedX()) {
        fist->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        fist->setPosition(0.0f, y);
    } else {
        fist->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        fist->setPosition(size.width, y);
    }
    fist->setFlippedX(isFlippedX());
}

void ZUObjectPlayer::showFrame(unsigned int index) {
    setTextureIndex(index);
}

// Later choices override earlier ones: first movement, then punching, then ducking. Swimming
// returns early, so none of those apply in water. The poses share _animationTime, each wrapping it
// at its own length.
void ZUObjectPlayer::setCurrentSpriteFrame() {
    if (_isInWater) {
        // Each of the two swimming frames lasts about 15 calls.
        _animationTime += 0.066f;
        if (_animationTime >= 2.0f) {
            _animationTime = 0.0f;
        }
        if (_isPunching) {
            showFrame(kFrameSwimPunching);
        } else {
            showFrame(int(_animationTime) == 0 ? kFrameSwim0 : kFrameSwim1);
        }
        return;
    }

    if (_ladderState == kZUObjectPlayer_LadderStateClimbing) {
        // Climbing speed drives the frames, so a climber at rest holds his pose. The four phases
        // show frames 0, 1, 0, 1, with the last one mirrored so that the sides alternate.
        _animationTime += std::fabs(_velocityY) / 6.5f;
        if (_animationTime >= 4.0f) {
            _animationTime = 0.0f;
        }
        const int phase = int(_animationTime);
        showFrame(phase % 2 == 0 ? kFrameClimb0 : kFrameClimb1);
        setFlippedX(phase == 3);
    } else if (_isFlying) {
        showFrame(kFrameStanding);
    } else if (isOnFloor()) {
        // A held direction key keeps the walking pose even at zero speed, though its frame then
        // does not advance.
        if (std::fabs(_velocityX) < 0.05f && !isLeftHeld() && !isRightHeld()) {
            showFrame(kFrameStanding);
            _animationTime = 0.0f;
        } else {
            // The cap holds each walking frame for at least 4 calls; at a speed of 1.7 the step is
            // 0.2, or 5 calls.
            _animationTime += std::min(std::fabs(_velocityX) / 8.5f, 0.25f);
            if (_animationTime >= 3.0f) {
                _animationTime = 0.0f;
            }
            showFrame(kFrameWalk0 + unsigned(std::clamp(int(_animationTime), 0, 2)));
        }
    } else {
        showFrame(kFrameFalling);
        _animationTime = 0.0f;
    }

    // With the ring, the fist's visibility does not decide the pose: a punch shows only when
    // nearly still and while the held fist is attached. Walking on the floor hides that fist.
    if (canUseRing() && _hasRing) {
        if (_isPunching) {
            if (std::fabs(_velocityX) < 0.5f && _heldFistSprite->getParent() != nullptr) {
                showFrame(kFramePunching);
            }
            if (_velocityX != 0.0f && isOnFloor()) {
                _heldFistSprite->setVisible(false);
            }
        }
    } else if (_fistSprite->isVisible()) {
        showFrame(kFramePunching);
    }
    if ((_isDucking || _isForcedDucking) && !_isTouchingLadder) {
        showFrame(kFrameDucking);
    }
}

// Acts only on a change, so repeated calls do not restart the animation.
void ZUObjectPlayer::setShowSuggestedVehicleBubble(bool show) {
    if (show == _showsVehicleBubble) {
        return;
    }
    if (show) {
        if (!_vehicleBubble) {
            _vehicleBubble = engine::Sprite::createWithSpriteFrameName(kBubbleFrame);
            if (_vehicleBubble) {
                // The bottom-right corner is fixed to the player's top left, so the bubble grows
                // up and away from him.
                _vehicleBubble->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
                _vehicleBubble->setPosition(0.0f, getContentSize().height);
                // Lets the vehicle's picture fade together with the bubble.
                _vehicleBubble->setCascadeOpacityEnabled(true);
            }
        }
        if (_vehicleBubble) {
            _vehicleBubble->removeAllChildren();
            const ZUGlobalData* data = ZUGlobalData::getInstance();
            // The copter takes precedence over the motorbike; with neither, the bubble appears
            // empty.
            const char* vehicle = data->playerCanEquipCopter()      ? "CopterFrame00.png"
                                  : data->playerCanEquipMotorbike() ? "MotorbikeFrame00.png"
                                                                    : nullptr;
            if (vehicle != nullptr) {
                if (engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(vehicle)) {
                    const engine::Size bubble = _vehicleBubble->getContentSize();
                    picture->setScale(0.75f);
                    picture->setOpacity(204);
                    picture->setPosition(0.5f * bubble.width, 0.525f * bubble.height);
                    _vehicleBubble->addChild(picture);
                }
            }
            if (_vehicleBubble->getParent() == nullptr) {
                addChild(_vehicleBubble.get());
            }
            // Starts invisible and without size, so that both actions run from nothing to full
            // opacity and three-quarter scale.
            _vehicleBubble->setOpacity(0);
            _vehicleBubble->setScale(0.0f);
            _vehicleBubble->runAction(engine::FadeTo::create(0.5f, 255));
            _vehicleBubble->runAction(engine::ScaleTo::create(0.5f, 0.75f));
        }
    } else if (_vehicleBubble) {
        _vehicleBubble->removeAllChildren();
        _vehicleBubble->runAction(engine::FadeOut::create(0.25f));
        _vehicleBubble->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.25f, 0.0f), engine::RemoveSelf::create()}));
        // The old bubble stays with its parent until RemoveSelf runs. Letting go of it here means
        // that showing again during the fade builds a new one instead of reusing one about to be
        // removed.
        _vehicleBubble = nullptr;
    }
    _showsVehicleBubble = show;
}
