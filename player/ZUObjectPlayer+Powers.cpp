// ZUObjectPlayer's punches, items, timed powers and death.
#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Vibration.h"
#include "level/BWLevel.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"
#include "state/ZUGlobalData.h"
#include "world/ZUGridView.h"
#include "world/ZUWorld.h"

namespace {

constexpr float kExplosionFirstDelay = 0.075f;
constexpr float kExplosionSecondDelay = 0.15f;
constexpr int kExplosionPairs = 2;
constexpr float kSinkEaseRate = 2.0f;
constexpr float kSinkSpeed = 250.0f;  // points per second, at most
// Just past the bottom edge, so that the room's exit test sees the player leave.
constexpr float kSinkBeyondBottom = 0.1f;
const engine::Size kSinkingSize(2.0f, 2.0f);

// The tint of a player with a timed power just begun.
const engine::ColorRGB kPowerTint(255, 230, 230);

engine::Audio& audio() {
    return engine::Platform::instance().audio();
}

}  // namespace

// Runs the given method once after the delay, as an action on this player. Each call starts a
// timer of its own and returns no handle to it.
void ZUObjectPlayer::after(float seconds, void (ZUObjectPlayer::*then)()) {
    runAction(
        engine::Sequence::create({engine::DelayTime::create(seconds),
                                  engine::CallFunc::create([this, then] { (this->*then)(); })}));
}

// --- Punching -------------------------------------------------------------------------------

engine::Rect ZUObjectPlayer::fistRectInRoom() const {
    // The fist is a child of the player, so its box is in the player's space. The transform
    // carries it into the space of the player's parent, where hits and grid cells are looked up.
    return getNodeToParentTransform().apply(_fistSprite->getBoundingBox());
}

void ZUObjectPlayer::punch() {
    // One punch at a time: the flag stays set until stopPunching, the end of a glove's flight,
    // death or entering water clears it.
    if (_isPunching) {
        return;
    }
    // Having picked up the ring is not enough; canUseRing must agree at this moment. The answer is
    // kept so that the sound and the kind of punch match.
    const bool ring = _hasRing && canUseRing();
    audio().playEffect(kPunchSound);
    if (ring) {
        audio().playEffect(kRingPunchSound);
    }

    // Must come before the hit test and before the start positions are stored, since both read
    // where the fist is now.
    placeFist(_fistSprite);
    _isPunching = true;
    _fistSprite->setVisible(true);
    _fistSprite->setColor(getColor());
    _fistSprite->setFlippedX(isFlippedX());
    // A jab on the ground stops a walker dead; in the air the run carries on.
    if ((_playerType == kZUObjectPlayerTypeStandard || _playerType == kZUObjectPlayerTypeWater) &&
        isOnFloor()) {
        _velocityX = 0.0f;
    }
    // Both kinds of punch strike once at the hand, before any glove flies, so a target at close
    // range is hit on the first frame.
    if (_gameScene != nullptr) {
        _gameScene->playerPunchedRect(fistRectInRoom());
    }

    if (ring) {
        _fistSprite->setSpriteFrame(kRingFistFrame);
        // A fist stays at the hand while the glove flies.
        _heldFistSprite->setSpriteFrame(_fistSprite->getSpriteFrame());
        _heldFistSprite->setPosition(_fistSprite->getPosition());
        _heldFistSprite->setAnchorPoint(_fistSprite->getAnchorPoint());
        _heldFistSprite->setFlippedX(_fistSprite->isFlippedX());
        _heldFistSprite->setVisible(true);
        // Player and fist positions at launch. updateRingPunch compares against them to cancel the
        // player's rise or fall.
        _punchStartPosition = getPosition();
        _fistStartPosition = _fistSprite->getPosition();
        _projectileSpeed = isFlippedX() ? -kProjectileSpeed : kProjectileSpeed;
        _projectileFrames = 0;
    } else {
        // A plain punch is ended by this timer. A ring punch starts none, because updateRingPunch
        // decides when it is over.
        _fistSprite->setSpriteFrame(kFistFrame);
        after(_punchDuration, &ZUObjectPlayer::stopPunching);
    }
}

void ZUObjectPlayer::showFistAsShot() {
    _fistSprite->setSpriteFrame(kShotFrame);
    _fistSprite->setScale(kShotScale);
}

// The fist disappears only when the scene answers true for its rectangle. With no scene, or on a
// false answer, it is left as it was.
void ZUObjectPlayer::deliverShot() {
    if (_gameScene != nullptr && _gameScene->playerPunchedRect(fistRectInRoom())) {
        _fistSprite->setVisible(false);
    }
}

void ZUObjectPlayer::stopPunching() {
    _isPunching = false;
    _fistSprite->setVisible(false);
}

// Called by update on each frame of a ring punch. As a child, the fist is carried along by the
// player, so that motion is taken off again: with the player at 3 points a frame and the glove at
// 10, the local offset grows by 7 and the glove covers 10 in the room. If the player has risen 12
// points since launch, the fist is placed 12 below its starting offset.
void ZUObjectPlayer::updateRingPunch() {
    // Against the player's own motion, so the glove keeps its height and speed in the room.
    _fistSprite->setPosition(_fistSprite->getPositionX() - _velocityX + _projectileSpeed,
                             _fistStartPosition.y - (getPositionY() - _punchStartPosition.y));
    const engine::Rect rect = fistRectInRoom();
    // A fist that has been hidden strikes nothing more, although the punch may still be running.
    if (_fistSprite->isVisible() && _gameScene != nullptr) {
        _gameScene->playerPunchedRect(rect);
    }
    // The cell under the middle of the fist's bottom edge.
    const int column = ZUGridView::columnOf(rect.origin.x + rect.size.width / 2.0f);
    // Rows count downwards from the room's top while y falls below zero, hence the minus signs.
    const int row = ZUGridView::wholeCells(-1.0f - rect.origin.y / ZUGridView::kSubBlockSize);
    const bool hitWall = grid().isSolid(column, row, &_subBlocks);

    const engine::Rect onScreen = getNodeToWorldTransform().apply(_fistSprite->getBoundingBox());
    // Without a scene the width is 0, and no box can lie both right of 0 and left of 0, so the
    // flight ends at once.
    const float windowWidth = _gameScene != nullptr ? _gameScene->windowSize().width : 0.0f;
    if (onScreen.maxX() < windowWidth && onScreen.minX() > 0.0f && !hitWall) {
        ++_projectileFrames;
        return;
    }
    // The glove is gone, but the punch lasts until enough frames are counted. If the ratio below
    // is 12 and the glove strikes a wall at a count of 4, the held fist stays out and the punch
    // ends on the first blocked frame with a count of 12 or more.
    _fistSprite->setVisible(false);
    // Never shorter than a plain punch.
    if (float(_projectileFrames) >= _punchDuration / kProjectileFrameTime) {
        _isPunching = false;
        _heldFistSprite->setVisible(false);
    }
    ++_projectileFrames;
}

// --- Items ------------------------------------------------------------------------------------

void ZUObjectPlayer::collectItem(eZUCollectableItem item) {
    ZUGlobalData* data = ZUGlobalData::getInstance();
    switch (item) {
        case kZUCollectableItemRing:
            audio().playEffect(kRingSound);
            _hasRing = true;
            break;
        case kZUCollectableItemLife:
            audio().playEffect(kLifeSound);
            ZUGlobalData::addToCount(data->_lives, 1);
            break;
        case kZUCollectableItemCoin:
            audio().playEffect(kCoinSound, false, 1.0f, 0.0f, kCoinSoundGain);
            ZUGlobalData::addToCount(data->_coins, 1);
            break;
        case kZUCollectableItemShudder:
            shudder();
            break;
        // A ghost changes nothing here, and neither does an item without a case of its own.
        case kZUCollectableItemGhost:
        default:
            break;
    }
}

void ZUObjectPlayer::shudder() {
    engine::Platform::instance().vibration().vibrate(kShudderVibration);
    audio().playEffect(kShudderSound);
    // While this is set, processInput shakes the player instead of reading the controls. Friction
    // is skipped too, so the speed has to be cleared here or the player would slide on.
    _isShuddering = true;
    _velocityX = 0.0f;
    _isJumping = false;
    // Remembered because the shaking moves the real position, not just the picture.
    _shudderX = getPositionX();
    after(kShudderDuration, &ZUObjectPlayer::stopShuddering);
}

void ZUObjectPlayer::stopShuddering() {
    _isShuddering = false;
    // The shake alternates between two places, so an odd number of steps would otherwise leave the
    // player displaced.
    setPositionX(_shudderX);
}

// --- Invincibility ----------------------------------------------------------------------------

void ZUObjectPlayer::setInvincibilityCountdown(float seconds) {
    // update only counts this value down; what ends the power is the timer started below.
    _invincibilityCountdown = seconds;
    // There is a single stored blink action, so it is started only when it is not already running.
    if (!_isInvincible) {
        runAction(_blinkAction.get());
        _isInvincible = true;
    }
    setColor(kPowerTint);
    after(seconds, &ZUObjectPlayer::stopInvincibility);
}

// Switches the blinking state alone, with no timer, tint or countdown. Repeating the current value
// does nothing.
void ZUObjectPlayer::setInvincible(bool invincible) {
    if (invincible == _isInvincible) {
        return;
    }
    if (invincible) {
        runAction(_blinkAction.get());
    } else {
        stopAction(_blinkAction.get());
    }
    _isInvincible = invincible;
}

void ZUObjectPlayer::stopInvincibility() {
    if (_isInvincible) {
        stopAction(_blinkAction.get());
        _isInvincible = false;
    }
    // The blink can be stopped halfway through a fade, so full opacity is put back by hand. This
    // happens even if setInvincible has already cleared the flag, because the tint still has to
    // go.
    setOpacity(255);
    setColor(engine::ColorRGB::white());
}

// --- Flight -----------------------------------------------------------------------------------

void ZUObjectPlayer::setCanFlyCountdown(float seconds) {
    // update lowers this each frame and the progress bar is drawn from it, while the timer below
    // ends the flight.
    _flightCountdown = seconds;
    setIsFlying(true);
    setColor(kPowerTint);
    after(seconds, &ZUObjectPlayer::stopFlying);
}

void ZUObjectPlayer::stopFlying() {
    setIsFlying(false);
    setOpacity(255);
    setColor(engine::ColorRGB::white());
}

void ZUObjectPlayer::setIsFlying(bool flying) {
    // Without this check a repeated call would run the stored tint action a second time.
    if (flying == _isFlying) {
        return;
    }
    if (flying) {
        runAction(_flightTintAction.get());
        if (!isInShopRoom()) {
            // The loop is stopped before its id is overwritten; once the id is lost, nothing could
            // silence it.
            audio().stopEffect(_flightSoundId);
            _flightSoundId = audio().playEffect(kFlightSound, true);
            if (_flightProgressBar) {
                // Detached first, so the bar is never added while it still has a parent.
                _flightProgressBar->removeFromParent();
                addChild(_flightProgressBar.get());
            }
        }
    } else {
        setColor(engine::ColorRGB::white());
        stopAction(_flightTintAction.get());
        audio().stopEffect(_flightSoundId);
        if (_flightProgressBar) {
            _flightProgressBar->removeFromParent();
        }
    }
    _isFlying = flying;
}

void ZUObjectPlayer::updateFlightProgressBar() {
    // A bar without a parent is not on show, as when flight began in the shop.
    if (!_flightProgressBar || _flightProgressBar->getParent() == nullptr) {
        return;
    }
    // Held within the bar's frame and a colour's range, whatever time a power was given.
    const float share = std::clamp(_flightCountdown / kFullFlightBarSeconds, 0.0f, 1.0f);
    engine::Rect rect = _flightBarFullRect;
    rect.size.width = std::min(share * kFullFlightBarWidth, _flightBarFullRect.size.width);
    _flightProgressBar->setTextureRect(rect);
    // Green and blue fade together: a full share gives white, a half gives (255, 127, 127) and an
    // empty one pure red.
    const auto fade = uint8_t(share * 255.0f);
    _flightProgressBar->setColor(engine::ColorRGB(255, fade, fade));
    _flightProgressBar->setOpacity(kFlightBarOpacity);
}

// --- Death ------------------------------------------------------------------------------------

bool ZUObjectPlayer::die(bool force) {
    // Dead already: a second hazard in the same frame takes no second life.
    if (!_isAlive) {
        return false;
    }
    // Flight ends before invincibility is considered, so an invincible flyer that survives the hit
    // still stops flying.
    if (_isFlying) {
        setIsFlying(false);
    }
    if (_isInvincible && !force) {
        return false;
    }
    _fistSprite->setVisible(false);
    _heldFistSprite->setVisible(false);
    _isPunching = false;
    // Also pauses the node, and from here setPosition no longer updates the player's cells.
    setAlive(false);
    setOpacity(kDeadOpacity);
    // The float-up frame is the standing size; the water and ducking flags themselves stay.
    if (_isInWater || _isDucking) {
        setSizeInSubBlocks(kStandingSize);
    }
    setSpriteFrame(kFloatUpFrame);
    setShowSuggestedVehicleBubble(false);
    // True means that the player died in this very call, which crashOrSink relies on to start the
    // explosion once.
    return true;
}

// --- Crashing a vehicle -----------------------------------------------------------------------

void ZUObjectPlayer::playExplosionSFX() {
    audio().playEffect(kExplosionSound);
}

void ZUObjectPlayer::playExplosionPattern() {
    playExplosionSFX();
    // On the room, not the player: the wreck is replaced by the hero on foot a frame later.
    engine::Node* room = _gameScene != nullptr ? _gameScene->roomLayer() : nullptr;
    if (room == nullptr) {
        return;
    }
    // Captures nothing, so it can still run on the room after this player is gone.
    auto bang = [] { playExplosionSFX(); };
    // With the bang already played at 0 seconds, the two rounds add others at 0.075, 0.225, 0.3
    // and 0.45.
    room->runAction(engine::Repeat::create(
        engine::Sequence::create(
            {engine::DelayTime::create(kExplosionFirstDelay), engine::CallFunc::create(bang),
             engine::DelayTime::create(kExplosionSecondDelay), engine::CallFunc::create(bang)}),
        kExplosionPairs));
}

bool ZUObjectPlayer::isAboveWaterFallRoom() const {
    if (_gameScene == nullptr) {
        return false;
    }
    const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
    const BWRoom* next = level != nullptr ? level->roomAfter(_gameScene->room()) : nullptr;
    return next != nullptr && next->isWaterFallEntry();
}

bool ZUObjectPlayer::crashOrSink(bool force, unsigned int sinkingFrame) {
    // The qualified name runs this class's own die even when a subclass overrides it. A refused
    // death leaves the vehicle untouched.
    if (_isSinking || !ZUObjectPlayer::die(force)) {
        return false;
    }
    playExplosionPattern();
    if (isAboveWaterFallRoom()) {
        sinkToRoomBottom(sinkingFrame);
        // From now on isAlive answers true again, although _isAlive is false.
        _isSinking = true;
    }
    return true;
}

void ZUObjectPlayer::sinkToRoomBottom(unsigned int frame) {
    if (_hudInputDelegate != nullptr) {
        _hudInputDelegate->hideAllButtons();
    }
    // Undoes the fading that die has just applied.
    setOpacity(255);
    setSizeInSubBlocks(kSinkingSize);
    _velocityX = 0.0f;
    _velocityY = 0.0f;
    // The sinking picture first: its half height puts all of it just below the edge.
    setTextureIndex(frame);
    // The room's top is at y 0, so its bottom is minus its height.
    const float bottom = -ZUGridView::kSubBlockSize * grid().sizeInSubBlocks().height;
    const engine::Vec2 target(getPositionX(),
                              bottom - getAnchorPointInPoints().y + kSinkBeyondBottom);
    // A drop of 500 points takes 2 seconds. A player already below the target gets 0 instead of a
    // negative time.
    const float duration = std::max(0.0f, getPositionY() - target.y) / kSinkSpeed;
    if (engine::MoveTo* move = engine::MoveTo::create(duration, target)) {
        runAction(engine::EaseIn::create(move, kSinkEaseRate));
    }
}
