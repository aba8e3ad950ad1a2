#include "player/ZUObjectPlayer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "app/ZUGlobalData.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SpriteFrameCache.h"
#include "scenes/world/ZUHudInput.h"
#include "player/ZUObjectPlayerBoat.h"
#include "player/ZUObjectPlayerCopter.h"
#include "player/ZUObjectPlayerMotorbike.h"
#include "player/ZUObjectPlayerWater.h"
#include "player/ZUObjectPlayerWaterFalling.h"
#include "scenes/ZUGameScene.h"

namespace {

constexpr float kCell = ZUObject::kSubBlockSize;
// Below this the player counts as standing still for ducking.
constexpr float kStillSpeed = 1.1920929e-7f;
// Far beyond any room; keeps a broken position from overflowing the cell arithmetic.
constexpr float kCellLimit = 1.0e6f;

int cellIndex(float value) {
    if (!(value > -kCellLimit)) {
        return -int(kCellLimit);
    }
    return int(std::trunc(std::min(value, kCellLimit)));
}

}  // namespace

float ZUObjectPlayer::s_shudderOffset = 2.0f;

// --- Creation -----------------------------------------------------------------------------

ZUObjectPlayer* ZUObjectPlayer::createWithType(eZUObjectPlayerType type) {
    ZUObjectPlayer* player = nullptr;
    switch (type) {
        case kZUObjectPlayerTypeWater:
            player = new (std::nothrow) ZUObjectPlayerWater();
            break;
        case kZUObjectPlayerTypeMotorbike:
            player = new (std::nothrow) ZUObjectPlayerMotorbike();
            break;
        case kZUObjectPlayerTypeCopter:
            player = new (std::nothrow) ZUObjectPlayerCopter();
            break;
        case kZUObjectPlayerTypeBoat:
            player = new (std::nothrow) ZUObjectPlayerBoat();
            break;
        case kZUObjectPlayerTypeWaterFalling:
            player = new (std::nothrow) ZUObjectPlayerWaterFalling();
            break;
        default:
            player = new (std::nothrow) ZUObjectPlayer();
            break;
    }
    return engine::autoreleasedOrNull(player, player && player->initWithType(type));
}

ZUObjectPlayer::~ZUObjectPlayer() = default;

bool ZUObjectPlayer::initWithType(eZUObjectPlayerType type) {
    if (!init()) {
        return false;
    }
    _playerType = type;
    return true;
}

bool ZUObjectPlayer::init() {
    if (!ZUObject::init()) {
        return false;
    }
    // The tint of invincibility and flight outlives frame changes.
    _resetsColorOnFrameChange = false;
    setSizeInSubBlocks(kStandingSize);
    setTextureIndex(kFrameStanding);

    _fistSprite = engine::Sprite::createWithSpriteFrameName(kFistFrame);
    if (_fistSprite == nullptr) {
        _fistSprite = engine::Sprite::create();
    }
    if (_fistSprite == nullptr) {
        return false;
    }
    _fistSprite->setVisible(false);
    addChild(_fistSprite);
    _heldFistSprite = engine::Sprite::createWithSpriteFrame(_fistSprite->getSpriteFrame());
    if (_heldFistSprite == nullptr) {
        return false;
    }
    _heldFistSprite->setVisible(false);
    addChild(_heldFistSprite);
    placeFist(_fistSprite);

    _blinkAction = engine::RepeatForever::create(engine::Sequence::create(
        {engine::FadeTo::create(0.25f, 0), engine::FadeIn::create(0.25f)}));
    _flightTintAction = engine::RepeatForever::create(
        engine::Sequence::create({engine::TintTo::create(0.5f, 255, 128, 255),
                                  engine::TintTo::create(0.5f, 255, 255, 255)}));

    // Built now, shown only while flying.
    _flightProgressBar = engine::Sprite::createWithSpriteFrameName(kProgressBarFrame);
    if (_flightProgressBar) {
        _flightProgressBar->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        _flightProgressBar->setPosition(getContentSize().width + 4.0f, 2.0f);
        _flightProgressBar->setOpacity(229);
        if (engine::Sprite* outline =
                engine::Sprite::createWithSpriteFrameName(kProgressBarOutlineFrame)) {
            outline->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
            outline->setOpacity(128);
            _flightProgressBar->addChild(outline, 1);
        }
    }
    return true;
}

// --- Capabilities -------------------------------------------------------------------------

bool ZUObjectPlayer::canUseCopter() {
    return !_isInWater;
}

bool ZUObjectPlayer::canUseMotorbike() {
    return !_isInWater;
}

bool ZUObjectPlayer::canFly() {
    return !_isInWater;
}

bool ZUObjectPlayer::canUseRing() {
    return !_isInWater;
}

bool ZUObjectPlayer::canUseLadder() {
    return true;
}

bool ZUObjectPlayer::isOnFloor() {
    return _hitFloor || _isOnFloor;
}

bool ZUObjectPlayer::isAlive() {
    return _isAlive;
}

// --- Input --------------------------------------------------------------------------------

bool ZUObjectPlayer::isLeftHeld() const {
    return _hudInputDelegate != nullptr && _hudInputDelegate->isLeftPressed();
}

bool ZUObjectPlayer::isRightHeld() const {
    return _hudInputDelegate != nullptr && _hudInputDelegate->isRightPressed();
}

bool ZUObjectPlayer::isUpHeld() const {
    return _hudInputDelegate != nullptr && _hudInputDelegate->isUpPressed();
}

bool ZUObjectPlayer::isDownHeld() const {
    return _hudInputDelegate != nullptr && _hudInputDelegate->isDownPressed();
}

bool ZUObjectPlayer::isJumpHeld() const {
    return _hudInputDelegate != nullptr && _hudInputDelegate->isJumpPressed();
}

bool ZUObjectPlayer::isPunchHeld() const {
    return _hudInputDelegate != nullptr && _hudInputDelegate->isPunchPressed();
}

void ZUObjectPlayer::processInput(bool fromTouch) {
    if (_isShuddering) {
        setPositionX(getPositionX() - s_shudderOffset);
        s_shudderOffset = -s_shudderOffset;
    } else {
        const eZUObjectPlayer_LadderState ladderState = _ladderState;
        const bool left = isLeftHeld();
        const bool right = isRightHeld();
        const bool up = isUpHeld();
        const bool down = isDownHeld();

        if (down) {
            moveDown();
        } else if (!_isForcedDucking) {
            setDucking(false);
        }
        if (up) {
            if (_ladderState == kZUObjectPlayer_LadderStateClimbing) {
                _velocityY = kClimbSpeed;
            } else if (_isFlying) {
                _velocityY = 3.0f * _gravity;
            }
        }
        if (!isOnFloor() && !_isForcedDucking) {
            setDucking(false);
        }

        if (ladderState == kZUObjectPlayer_LadderStateClimbing) {
            _velocityX = 0.0f;
            if (!up && !down) {
                _velocityY = 0.0f;
                if (left || right) {
                    setLadderState(kZUObjectPlayer_LadderStateNone);
                    // Letting go near the room's top would jump out of it.
                    if (getPositionY() < -getContentSize().height) {
                        jump();
                    }
                }
            }
        } else {
            if (left) {
                moveLeft();
            } else if (right) {
                moveRight();
            }
            // A ducking player loses speed twice a frame.
            if ((_velocityX > 0.0f && !right) || _isDucking) {
                _velocityX *= _friction;
            }
            if ((_velocityX < 0.0f && !left) || _isDucking) {
                _velocityX *= _friction;
            }
            if (!_isDucking) {
                const bool jumpHeld = isJumpHeld();
                if (isPunchHeld() && fromTouch) {
                    punch();
                }
                if (jumpHeld && fromTouch && isOnFloor()) {
                    _isJumping = true;
                    if (_playerType != kZUObjectPlayerTypeCopter) {
                        engine::Platform::instance().audio().playEffect(kJumpSound);
                    }
                }
                // The jump is pushed every frame the button stays held, up to a limit.
                if (!jumpHeld || _jumpFrames >= kLongestJumpPush) {
                    _isJumping = false;
                    _jumpFrames = 0;
                } else if (_isJumping) {
                    _jumpFrames += 1;
                    jump();
                } else {
                    _jumpFrames = 0;
                }
            }
        }
    }

    if (_isFlying && getPositionY() > kFlightCeilingY &&
        _ladderState == kZUObjectPlayer_LadderStateNone && !_isTouchingLadder && !_isAtLadder) {
        setPositionY(kFlightCeilingY);
        _velocityY = 0.0f;
    }
}

void ZUObjectPlayer::moveRight() {
    if (!isFlippedX() && !_isDucking) {
        _velocityX += kWalkAcceleration;
    }
    if (_isForcedDucking) {
        _velocityX += kCrawlAcceleration;
    }
    _velocityX = std::min(_velocityX, kTopWalkSpeed);
    setFlippedX(false);
}

void ZUObjectPlayer::moveLeft() {
    if (isFlippedX() && !_isDucking) {
        _velocityX -= kWalkAcceleration;
    }
    if (_isForcedDucking) {
        _velocityX -= kCrawlAcceleration;
    }
    _velocityX = std::max(_velocityX, -kTopWalkSpeed);
    setFlippedX(true);
}

void ZUObjectPlayer::moveDown() {
    if (_ladderState == kZUObjectPlayer_LadderStateClimbing) {
        _velocityY = -kClimbSpeed;
    } else if (_isInWater || _isFlying) {
        _velocityY = -3.0f * _gravity;
    } else if (isOnFloor() && !_isTouchingLadder &&
               ((!isLeftHeld() && !isRightHeld()) || std::fabs(_velocityX) < kStillSpeed)) {
        setDucking(true);
    }
}

void ZUObjectPlayer::moveUp() {
    if (_ladderState == kZUObjectPlayer_LadderStateClimbing) {
        _velocityY = kClimbSpeed;
    } else if (_isFlying) {
        _velocityY = 3.0f * _gravity;
    }
}

void ZUObjectPlayer::moveRightForScheduler(float) {
    moveRight();
}

void ZUObjectPlayer::jump() {
    _velocityY = 5.0f + std::fabs(_velocityX) / kTopWalkSpeed * 2.5f * 0.5f;
}

// --- Death, and the hooks of punching and items ---------------------------------------------

bool ZUObjectPlayer::die(bool force) {
    if (_isFlying) {
        setIsFlying(false);
    }
    if (_isInvincible && !force) {
        return false;
    }
    if (_fistSprite != nullptr) {
        _fistSprite->setVisible(false);
    }
    if (_heldFistSprite != nullptr) {
        _heldFistSprite->setVisible(false);
    }
    _isPunching = false;
    setAlive(false);
    setOpacity(128);
    // The float-up frame is the standing size; the water and ducking flags themselves stay.
    if (_isInWater || _isDucking) {
        setSizeInSubBlocks(kStandingSize);
    }
    setSpriteFrame("FloatUpToHeaven00.png");
    setShowSuggestedVehicleBubble(false);
    return true;
}

void ZUObjectPlayer::shudder() {}

void ZUObjectPlayer::punch() {}

void ZUObjectPlayer::updateRingPunch() {}

void ZUObjectPlayer::updateFlightProgressBar() {}

void ZUObjectPlayer::setIsFlying(bool flying) {
    _isFlying = flying;
}

// --- Poses --------------------------------------------------------------------------------

engine::Size ZUObjectPlayer::sizeInSubBlocks() const {
    return _sizeInSubBlocks;
}

void ZUObjectPlayer::setSizeInSubBlocks(const engine::Size& size) {
    _sizeInSubBlocks = size;
    _collisionColumns = int(std::ceil(std::clamp(size.width, 0.0f, kCellLimit))) + 1;
}

std::vector<std::string> ZUObjectPlayer::eligibleTextures() const {
    return {"StandardStanding.png",     "StandardFalling.png",       "StandardPunching.png",
            "StandardDucking.png",      "WalkingRightFootFirst.png", "WalkingNeutral.png",
            "WalkingLeftFootFirst.png", "SwimmingFrame00.png",       "SwimmingFrame01.png",
            "SwimmingPunching.png",     "LadderClimbFrame00.png",    "LadderClimbFrame01.png"};
}

int ZUObjectPlayer::updatePriority() const {
    return 2;
}

void ZUObjectPlayer::setAlive(bool alive) {
    if (alive == _isAlive) {
        return;
    }
    _isAlive = alive;
    if (alive) {
        resume();
    } else {
        pause();
    }
}

void ZUObjectPlayer::setDucking(bool ducking) {
    if (ducking == _isDucking) {
        return;
    }
    _isDucking = ducking;
    if (ducking) {
        setSizeInSubBlocks(kDuckingSize);
        setPositionY(getPositionY() - kDuckDrop);
    } else {
        setSizeInSubBlocks(kStandingSize);
        setPositionY(getPositionY() + kDuckDrop);
        _isForcedDucking = false;
    }
}

void ZUObjectPlayer::setDucking(bool ducking, bool forced) {
    setDucking(ducking);
    if (forced) {
        _isForcedDucking = ducking;
    }
}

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

void ZUObjectPlayer::setInWater(bool inWater) {
    if (inWater == _isInWater) {
        return;
    }
    if (inWater) {
        setSizeInSubBlocks(kSwimmingSize);
        if (_hudInputDelegate != nullptr) {
            _hudInputDelegate->showJump(false);
        }
        setIsFlying(false);
        _isPunching = false;
        _fistSprite->setVisible(false);
        _heldFistSprite->setVisible(false);
    }
    // Leaving water keeps the swimming size until the next change of pose.
    _isInWater = inWater;
}

void ZUObjectPlayer::setHudInputDelegate(ZUHudInput* hud) {
    _hudInputDelegate = hud;
    if (hud != nullptr) {
        hud->showAllButtons();
    }
}

void ZUObjectPlayer::setFlippedX(bool flipped) {
    const bool changed = flipped != isFlippedX();
    ZUObject::setFlippedX(flipped);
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

void ZUObjectPlayer::setCurrentSpriteFrame() {
    if (_isInWater) {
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
        if (std::fabs(_velocityX) < 0.05f && !isLeftHeld() && !isRightHeld()) {
            showFrame(kFrameStanding);
            _animationTime = 0.0f;
        } else {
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

void ZUObjectPlayer::recordSafeRespawnPositions() {
    if (!isOnFloor() && !_isInWater) {
        return;
    }
    if (_gameScene != nullptr) {
        const int row = cellIndex(float(_subBlockY) + sizeInSubBlocks().height + 1.0f);
        for (int column = _subBlockX; column < _subBlockX + _collisionColumns; ++column) {
            ZUSubBlock* cell = _gameScene->getSubBlock(engine::Vec2(float(column), float(row)));
            if (cell == nullptr || containsSubBlock(cell)) {
                continue;
            }
            if (!cell->_isSolid && !_isInWater) {
                return;
            }
        }
    }
    const engine::Vec2 position = getPosition();
    for (const engine::Vec2& safe : _safeRespawnPositions) {
        if (std::round(safe.y) == std::round(position.y)) {
            return;
        }
    }
    _safeRespawnPositions.insert(_safeRespawnPositions.begin(), position);
    if (_safeRespawnPositions.size() > size_t(kMaxSafeRespawnPositions)) {
        _safeRespawnPositions.pop_back();
    }
}

void ZUObjectPlayer::setShowSuggestedVehicleBubble(bool show) {
    if (show == _showsVehicleBubble) {
        return;
    }
    if (show) {
        if (!_vehicleBubble) {
            _vehicleBubble = engine::Sprite::createWithSpriteFrameName(kBubbleFrame);
            if (_vehicleBubble) {
                _vehicleBubble->setAnchorPoint(engine::Vec2(1.0f, 0.0f));
                _vehicleBubble->setPosition(0.0f, getContentSize().height);
                _vehicleBubble->setCascadeOpacityEnabled(true);
            }
        }
        if (_vehicleBubble) {
            _vehicleBubble->removeAllChildren();
            const ZUGlobalData* data = ZUGlobalData::getInstance();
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
        _vehicleBubble = nullptr;
    }
    _showsVehicleBubble = show;
}

// --- Engine -------------------------------------------------------------------------------

void ZUObjectPlayer::setPosition(const engine::Vec2& position) {
    ZUObject::setPosition(position);
    if (!_isAlive) {
        return;
    }
    const engine::Vec2 anchor = getAnchorPointInPoints();
    const int column = cellIndex((position.x - anchor.x) / kCell);
    const int row = cellIndex(-(position.y + anchor.y) / kCell);
    const bool moved = column != _subBlockX || row != _subBlockY;
    _subBlockX = column;
    _subBlockY = row;
    if ((!moved && _isAttachedToGrid) || _gameScene == nullptr) {
        return;
    }
    const engine::Size size = sizeInSubBlocks();
    const engine::Size room = _gameScene->_sizeInSubBlocks;
    if (column < 0 || row < 0 || float(column) + std::ceil(size.width) > room.width ||
        float(row) + std::ceil(size.height) > room.height) {
        return;
    }
    detachFromGrid();
    attachToGridAtCoord(engine::Vec2(float(column), float(row)));
}

void ZUObjectPlayer::setOpacity(uint8_t opacity) {
    ZUObject::setOpacity(opacity);
    if (_fistSprite != nullptr) {
        _fistSprite->setOpacity(opacity);
    }
    if (_vehicleBubble) {
        _vehicleBubble->setOpacity(opacity);
    }
}

void ZUObjectPlayer::onEnter() {
    // The player follows its position, not the cell of its first claim.
    _initialGridCoord = engine::Vec2(0.0f, 0.0f);
    ZUObject::onEnter();
    if (!_isAlive) {
        pause();
    }
}

void ZUObjectPlayer::onEntryFinished() {
    ZUObject::onEntryFinished();
    // The flight loop sound restarts here once flight is built.
}

void ZUObjectPlayer::onExitStarted() {
    ZUObject::onExitStarted();
    // The flight loop sound stops here once flight is built.
}

// --- The frame ----------------------------------------------------------------------------

void ZUObjectPlayer::update(float dt) {
    setCurrentSpriteFrame();
    _isOnFloor = _hitFloor;

    engine::Vec2 position = getPosition() + engine::Vec2(_velocityX, _velocityY);
    if (_isFlying && _ladderState == kZUObjectPlayer_LadderStateNone) {
        _flightTime += dt;
        position.y += std::sin(20.0f * _flightTime);
    }
    setPosition(position);

    _hitCeiling = _hitFloor = _hitWallLeft = _hitWallRight = false;
    processCollision();

    if (_hitFloor) {
        _velocityY = 0.0f;
    } else {
        if (_isInWater) {
            _velocityY = (_isShuddering || _hitCeiling) ? 0.0f : 2.0f * _gravity;
        } else if (_isFlying) {
            _velocityY = 0.0f;
        } else {
            _velocityY -= _gravity;
        }
        _velocityY = std::max(_velocityY, kTerminalFallSpeed);
    }

    processInput(false);

    if (_isInWater) {
        // Only diving stops a swimmer's rise.
        if (!isDownHeld() && !_hitCeiling && !_isShuddering) {
            _velocityY = 2.0f * _gravity;
        }
        const float speed = std::hypot(_velocityX, _velocityY);
        if (speed > kTopSwimSpeed) {
            _velocityX *= kTopSwimSpeed / speed;
            _velocityY *= kTopSwimSpeed / speed;
        }
    }

    recordSafeRespawnPositions();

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
                setPositionX(_climbingLadderPiece->getPositionX());
            }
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
    _isAtLadder = _ladderState == kZUObjectPlayer_LadderStateCanClimbUp ||
                  _ladderState == kZUObjectPlayer_LadderStateCanClimbUpOrDown;
    if (_ladderState != kZUObjectPlayer_LadderStateNone &&
        _ladderState != kZUObjectPlayer_LadderStateClimbing) {
        setLadderState(kZUObjectPlayer_LadderStateNone);
    }

    if (canUseRing() && _hasRing && _isPunching) {
        updateRingPunch();
    }

    if (_playerType == kZUObjectPlayerTypeStandard && !_isInWater) {
        crawlUnderLowCeilings();
    }

    if (_isAlive && _gameScene != nullptr && !_gameScene->objectIsOnScreen(this, false) &&
        getPositionY() < -kCell * _gameScene->_sizeInSubBlocks.height) {
        _gameScene->playerDieWithForce(true);
    }

    if (_isFlying) {
        updateFlightProgressBar();
        _flightCountdown -= dt;
    }
    if (_isInvincible) {
        _invincibilityCountdown = std::max(0.0f, _invincibilityCountdown - dt);
    }
}

// --- Collision ----------------------------------------------------------------------------

bool ZUObjectPlayer::boundingBoxIntersectsWithSubBlockRect(const engine::Rect& rect) const {
    const engine::Rect box = getBoundingBox();
    return rect.origin.x <= box.maxX() && rect.origin.x + rect.size.width >= box.minX() &&
           rect.origin.y + rect.size.height <= box.maxY() && rect.origin.y >= box.minY();
}

bool ZUObjectPlayer::isInRoom(int column, int row) const {
    return _gameScene != nullptr &&
           _gameScene->getSubBlock(engine::Vec2(float(column), float(row))) != nullptr;
}

bool ZUObjectPlayer::isObstacle(int column, int row) const {
    if (_gameScene == nullptr) {
        return false;
    }
    const ZUSubBlock* cell = _gameScene->getSubBlock(engine::Vec2(float(column), float(row)));
    return cell != nullptr && cell->_isSolid && !containsSubBlock(cell);
}

bool ZUObjectPlayer::isFreeNeighbour(int column, int row) const {
    const ZUSubBlock* cell = _gameScene->getSubBlock(engine::Vec2(float(column), float(row)));
    return !cell->_isSolid || containsSubBlock(cell);
}

void ZUObjectPlayer::processCollision() {
    if (_gameScene == nullptr) {
        return;
    }
    enum class Vertical { None, Floor, Ceiling };
    enum class Horizontal { None, LeftWall, RightWall };

    for (int i = 0; i < _collisionColumns; ++i) {
        for (int j = 0; j < int(std::ceil(sizeInSubBlocks().height + 1.0f)); ++j) {
            // A push moves the player's cell, and the rest of the scan with it.
            const int c = _subBlockX + i;
            const int r = _subBlockY + j;
            if (!isObstacle(c, r)) {
                continue;
            }
            const float top = -kCell * float(r);
            const float left = kCell * float(c);
            if (!boundingBoxIntersectsWithSubBlockRect(engine::Rect(left, top, kCell, -kCell))) {
                continue;
            }
            const engine::Vec2 position = getPosition();
            const engine::Vec2 anchor = getAnchorPointInPoints();

            Vertical vertical = Vertical::None;
            if (top < position.y) {
                if (!isInRoom(c, r - 1)) {
                    continue;
                }
                if (isFreeNeighbour(c, r - 1)) {
                    vertical = Vertical::Floor;
                }
            } else if (_velocityY >= 0.0f) {
                if (!isInRoom(c, r + 1)) {
                    continue;
                }
                if (isFreeNeighbour(c, r + 1)) {
                    vertical = Vertical::Ceiling;
                }
            }

            // A cell that only touches the box's top or bottom edge is no wall: the crouch
            // slides under a ceiling exactly its height, and walking over a one-cell gap does
            // not snag on the far side's edge.
            const engine::Rect box = getBoundingBox();
            const bool besideCell = box.minY() < top && box.maxY() > top - kCell;
            Horizontal horizontal = Horizontal::None;
            if (left + kCell < position.x) {
                if (!isInRoom(c + 1, r)) {
                    continue;
                }
                if (besideCell && isFreeNeighbour(c + 1, r)) {
                    horizontal = Horizontal::LeftWall;
                }
            } else if (_collidesOnRight && left > position.x) {
                if (!isInRoom(c - 1, r)) {
                    continue;
                }
                if (besideCell && isFreeNeighbour(c - 1, r)) {
                    horizontal = Horizontal::RightWall;
                }
            }

            // Both: where the player was before this frame's step decides whether it met the
            // cell from the side or from above or below.
            if (vertical != Vertical::None && horizontal != Horizontal::None) {
                const float previousX = position.x - _velocityX;
                const float previousLeft = previousX - anchor.x;
                const float previousRight = previousX + anchor.x;
                if (horizontal == Horizontal::LeftWall && !(previousLeft >= left + kCell)) {
                    horizontal = Horizontal::None;
                }
                if (horizontal == Horizontal::RightWall && !(previousRight <= left)) {
                    horizontal = Horizontal::None;
                }
                if (!(previousLeft < left + kCell && previousRight > left)) {
                    vertical = Vertical::None;
                }
            }

            // Each push is written as the place it leads to, so a box resting on a cell
            // touches it exactly and still meets it in the next frame.
            if (vertical == Vertical::Floor) {
                setPositionY(top + anchor.y);
                _velocityY = 0.0f;
                _hitFloor = true;
            } else if (vertical == Vertical::Ceiling) {
                setPositionY(top - kCell - anchor.y);
                _velocityY = 0.0f;
                _isJumping = false;
                _hitCeiling = true;
            } else if (horizontal == Horizontal::LeftWall) {
                setPositionX(left + kCell + anchor.x + kWallPushMargin);
                _velocityX = 0.0f;
                _hitWallLeft = true;
            } else if (horizontal == Horizontal::RightWall) {
                setPositionX(left - anchor.x - kWallPushMargin);
                _velocityX = 0.0f;
                _hitWallRight = true;
            }
        }
    }
}

void ZUObjectPlayer::crawlUnderLowCeilings() {
    if (_gameScene == nullptr) {
        return;
    }
    const int firstColumn = _subBlockX;
    const int topRow = _subBlockY;
    const float height = sizeInSubBlocks().height;
    const engine::Rect box = getBoundingBox();
    const float roomWidth = _gameScene->_sizeInSubBlocks.width;
    auto takesPart = [&](int column) {
        const float left = kCell * float(column);
        return column >= 0 && float(column) < roomWidth && left <= box.maxX() &&
               left + kCell >= box.minX();
    };

    if (!_isForcedDucking) {
        // A head inside a solid cell while standing on ground: the ceiling is too low.
        const int floorRow = topRow + cellIndex(height + 1.0f);
        bool head = false;
        bool floor = false;
        for (int column = firstColumn; column < firstColumn + _collisionColumns; ++column) {
            if (!takesPart(column)) {
                continue;
            }
            head = head || isObstacle(column, topRow);
            floor = floor || isObstacle(column, floorRow);
            if (head && floor) {
                setDucking(true, true);
                break;
            }
        }
        return;
    }

    const int floorRow = topRow + cellIndex(height);
    bool above = false;
    bool floor = false;
    for (int column = firstColumn; column < firstColumn + _collisionColumns; ++column) {
        if (!takesPart(column)) {
            continue;
        }
        above = above || isObstacle(column, topRow - 1);
        floor = floor || isObstacle(column, floorRow);
    }
    if (above && floor) {
        return;
    }
    setDucking(false);
    _isForcedDucking = false;
    // The crawl has reached a drop: the player leaves the passage from rest.
    if (above) {
        _velocityY = 0.0f;
    }
}
