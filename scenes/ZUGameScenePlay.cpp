#include "scenes/ZUGameScenePlay.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "app/ZUGlobalData.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "engine/schedule/Scheduler.h"
#include "hud/ZUHudLayer.h"
#include "level/BWLevel.h"
#include "level/BWRoom.h"
#include "objects/ZUObject.h"
#include "objects/blocks/ZUObjectPunchable.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUSceneTransition.h"

// The hazards' and the level end's classes come with their own objects; until then no object
// is one of them.
#if __has_include("objects/hazards/zuobjectdeathbound.h")
#include "objects/hazards/zuobjectdeathbound.h"
#define ZU_HAS_DEATHBOUND 1
#endif
#if __has_include("objects/puzzles/ZUObjectHamburger.h")
#include "objects/puzzles/ZUObjectHamburger.h"
#define ZU_HAS_HAMBURGER 1
#endif

namespace {

constexpr int kScrollUp = 1;
constexpr int kScrollDown = 2;
constexpr int kScrollLeft = 4;
constexpr int kScrollRight = 8;

constexpr const char* kLogTag = "ZUGameScenePlay";

engine::Size windowSize() {
    return engine::Director::instance().getWinSize();
}

engine::Audio& audio() {
    return engine::Platform::instance().audio();
}

bool isVehicleWithSideAnchor(int type) {
    return type == kZUObjectPlayerTypeMotorbike || type == kZUObjectPlayerTypeBoat;
}

bool isCopterOrBoat(int type) {
    return type == kZUObjectPlayerTypeCopter || type == kZUObjectPlayerTypeBoat;
}

// Sinking comes with the copter and boat forms; until they exist nothing sinks.
bool isSinking(const ZUObjectPlayer*) {
    return false;
}

// The player's timed powers (blinking, the flight tint and their end) come with its items;
// until then the scene hands over the time left and the flight state only.
void startInvincibility(ZUObjectPlayer* player, float seconds) {
    player->_invincibilityCountdown = seconds;
}

void startFlight(ZUObjectPlayer* player, float seconds) {
    player->_flightCountdown = seconds;
    player->setIsFlying(true);
}

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------

ZUGameScenePlay* ZUGameScenePlay::sceneWithRoom(BWRoom* room) {
    auto* scene = new (std::nothrow) ZUGameScenePlay();
    return engine::autoreleasedOrNull(scene, scene && scene->initWithRoom(room));
}

bool ZUGameScenePlay::initWithRoom(BWRoom* room) {
    if (room == nullptr) {
        return false;
    }
    const engine::Vec2 cell = room->_startupPlayerSubblockPosition;
    if (!initWithRoom(room, engine::Vec2(kSubBlockSize * cell.x, -kSubBlockSize * cell.y), true)) {
        return false;
    }
    if (_player != nullptr) {
        // The start cell names the player's top-left corner, not its centre.
        _player->setPosition(_player->getPosition() - _player->getAnchorPointInPoints());
    }
    return true;
}

bool ZUGameScenePlay::initWithRoom(BWRoom* room, const engine::Vec2& position, bool forceCamera) {
    if (!initWithRoomAbstract(room)) {
        return false;
    }
    initCameraAndPlayer(room, position, engine::Vec2(0, 0), forceCamera);
    return true;
}

void ZUGameScenePlay::initCameraAndPlayer(BWRoom* room, const engine::Vec2& position,
                                          const engine::Vec2& previousAnchor, bool forceCamera) {
    const engine::Size window = windowSize();
    _hudLayer = ZUHudLayer::createWithScale(window.width / ZUHudLayer::kVirtualWidth);
    if (_hudLayer != nullptr) {
        addChild(_hudLayer, kHudZOrder);
    }
    const float scale = _batchNode->getScale();
    _cameraAnchor = engine::Vec2(0.0f, 192.0f * scale);

    createPlayerOfType(room->_startupPlayerType, position);
    _startPosition = position;

    const engine::Vec2& layer = _batchNode->getPosition();
    _cameraBounds = engine::Rect(layer.x, layer.y, _sizeInSubBlocks.width * kSubBlockSize * scale,
                                 _sizeInSubBlocks.height * kSubBlockSize * scale);

    // Coming from another room: keep the old room's anchor until the player walks to the new
    // one, so the view does not jump at the door.
    if (_pendingCameraAnchorX != -1.0f && previousAnchor != engine::Vec2(0, 0) &&
        previousAnchor != engine::Vec2(_pendingCameraAnchorX, _cameraAnchor.y)) {
        const float pending = _pendingCameraAnchorX;
        _pendingCameraAnchorX = previousAnchor.x;
        updateCamera(true);
        _pendingCameraAnchorX = pending;
        forceCamera = false;
    }
    _lookDownOffset = 0.0f;
    updateCamera(forceCamera);

    scheduleUpdateWithPriority(0);
    _isInTransition = true;
}

void ZUGameScenePlay::createPlayerOfType(int type, engine::Vec2 position) {
    engine::Size oldSize;
    bool hadPlayer = false;
    bool hadRing = false;
    if (_player != nullptr) {
        hadPlayer = true;
        oldSize = _player->getContentSize();
        hadRing = _player->_hasRing;
        _player->removeFromParentAndCleanup(true);
        _player = nullptr;
    }

    ZUObjectPlayer* player = ZUObjectPlayer::createWithType(eZUObjectPlayerType(type));
    if (player != nullptr) {
        player->setGameSceneDelegate(this);
        player->setHudInputDelegate(_hudLayer);
        player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        if (hadRing) {
            player->_hasRing = true;
        }
        if (hadPlayer && oldSize != engine::Size()) {
            // Keep the feet where they were.
            position.y += (player->getContentSize().height - oldSize.height) / 2.0f;
        }
        player->setPosition(position);
        player->setFlippedX((_room->_scrollDirection & kScrollLeft) != 0);
        _batchNode->addChild(player, kPlayerZOrder);
        _player = player;
    }

    for (engine::Node* child : _batchNode->getChildren()) {
        if (auto* object = dynamic_cast<ZUObject*>(child)) {
            object->_player = _player;
        }
    }
    if (_hudLayer != nullptr) {
        _hudLayer->_player = _player;
    }

    const float width = windowSize().width;
    _pendingCameraAnchorX = isVehicleWithSideAnchor(type) ? width / 3.0f : width / 2.0f;
    if (_pendingCameraAnchorX == _cameraAnchor.x) {
        _pendingCameraAnchorX = -1.0f;
    }
}

// --- Camera ------------------------------------------------------------------------------------

ZUGameScenePlay::CameraSubject ZUGameScenePlay::cameraSubject() const {
    CameraSubject subject;
    subject.position = _player->getPosition();
    subject.isDucking = _player->_isDucking;
    subject.isForcedDucking = _player->_isForcedDucking;
    subject.isInWater = _player->_isInWater;
    subject.sidewaysPressed =
        _hudLayer != nullptr && (_hudLayer->isLeftPressed() || _hudLayer->isRightPressed());
    subject.playerType = _player->_playerType;
    return subject;
}

void ZUGameScenePlay::updateCamera(bool force) {
    if (_player != nullptr) {
        updateCameraFor(cameraSubject(), force);
    }
}

void ZUGameScenePlay::updateCameraFor(const CameraSubject& subject, bool force) {
    const float scale = _batchNode->getScale();
    const engine::Vec2& p = subject.position;
    const engine::Size window = windowSize();

    const bool wantsToLookDown =
        subject.isDucking && !subject.isForcedDucking && !subject.sidewaysPressed;
    if (wantsToLookDown && !isVehicleWithSideAnchor(subject.playerType) && !subject.isInWater) {
        _lookDownOffset = std::min(_lookDownOffset + 1.0f, kMaxLookDownOffset);
    } else {
        _lookDownOffset = std::max(_lookDownOffset - 2.0f, 0.0f);
    }

    if (_pendingCameraAnchorX > -1.0f &&
        (scale * p.x + _batchNode->getPositionX() <= _pendingCameraAnchorX || force)) {
        _cameraAnchor.x = _pendingCameraAnchorX;
        _pendingCameraAnchorX = -1.0f;
    }

    float yS = scale * p.y;
    if (subject.isDucking) {
        yS += kDuckingCameraDrop;
    }
    const float offsetY = std::clamp(_cameraAnchor.y - (yS - _lookDownOffset),
                                     std::min(_cameraBounds.origin.y, _cameraBounds.size.height),
                                     std::max(_cameraBounds.origin.y, _cameraBounds.size.height));
    const float newY = std::trunc(offsetY);

    const float scrollEnd = _cameraBounds.size.width - window.width;
    const float h =
        std::clamp(scale * p.x - _cameraAnchor.x, std::min(_cameraBounds.origin.x, scrollEnd),
                   std::max(_cameraBounds.origin.x, scrollEnd));
    const float newX = std::trunc(-h);

    if (_pendingCameraAnchorX != -1.0f) {
        _batchNode->setPositionY(newY);
    } else {
        _batchNode->setPosition(newX, newY);
    }

    const int scroll = _room != nullptr ? _room->_scrollDirection : 0;
    if ((scroll & (kScrollUp | kScrollDown)) != 0 && !wantsToLookDown && _lookDownOffset == 0.0f) {
        _cameraBounds.origin.y = _batchNode->getPositionY();
    }
    if ((scroll & kScrollRight) != 0) {
        _cameraBounds.origin.x = -_batchNode->getPositionX();
    } else if ((scroll & kScrollLeft) != 0) {
        _cameraBounds.size.width = window.width - _batchNode->getPositionX();
    }
}

// --- Frame -------------------------------------------------------------------------------------

engine::Rect ZUGameScenePlay::contactBoxForObject(const ZUObject* object) {
    engine::Rect box = object->getBoundingBox();
    bool shrinks = dynamic_cast<const ZUObjectPunchable*>(object) != nullptr;
#ifdef ZU_HAS_DEATHBOUND
    shrinks = shrinks || dynamic_cast<const zuobjectdeathbound*>(object) != nullptr;
#endif
    if (shrinks) {
        // Only the middle 80 % touches: grazing an enemy's corner is not a hit.
        return engine::Rect(box.origin.x + 0.1f * box.size.width,
                            box.origin.y + 0.1f * box.size.height, 0.8f * box.size.width,
                            0.8f * box.size.height);
    }
#ifdef ZU_HAS_HAMBURGER
    if (dynamic_cast<const ZUObjectHamburger*>(object) != nullptr) {
        return engine::Rect(box.origin.x + 0.25f * box.size.width,
                            box.origin.y + 0.2f * box.size.height, 0.5f * box.size.width,
                            0.5f * box.size.height);
    }
#endif
    return box;
}

void ZUGameScenePlay::update(float) {
    if (_player == nullptr) {
        return;
    }
    const float scale = _batchNode->getScale();
    if (!_isInTransition && scale != 0.0f) {
        const float layerX = _batchNode->getPositionX();
        const float anchorX = _player->getAnchorPointInPoints().x;
        const float lowest = anchorX - layerX / scale;
        const float highest = (windowSize().width - layerX) / scale - anchorX + 1.0f;
        const float x = _player->getPositionX();
        if (x < lowest) {
            _player->setPositionX(lowest);
        } else if (x > highest) {
            _player->setPositionX(highest);
        }
    }
    if (_player->isAlive()) {
        updateCamera(false);
    }

    const engine::Rect playerBox = _player->getBoundingBox();
    // By index, re-reading the count: a contact may remove objects from the layer.
    for (size_t i = 0; i < _batchNode->getChildrenCount() && _player != nullptr; ++i) {
        auto* object = dynamic_cast<ZUObject*>(_batchNode->getChildren().at(i));
        if (object == nullptr || object == _player) {
            continue;
        }
        const bool onScreen = objectIsOnScreen(object, false, object->getBoundingBox());
        object->setVisible(onScreen);
        if (onScreen) {
            object->resume();
        } else {
            object->pause();
        }
        if (_player->isAlive() && object->isVisible() &&
            contactBoxForObject(object).intersectsRect(playerBox)) {
            object->collidedWithPlayer(_player);
        }
    }

    if (_player != nullptr && _player->isAlive() && isRunning() && !isPaused()) {
        checkRoomExits();
    }
}

void ZUGameScenePlay::checkRoomExits() {
    const engine::Vec2 p = _player->getPosition();
    const engine::Vec2 a = _player->getAnchorPointInPoints();
    const float width = kSubBlockSize * _sizeInSubBlocks.width;
    const float height = kSubBlockSize * _sizeInSubBlocks.height;
    const bool sideways = (_room->_scrollDirection & kScrollRight) != 0;

    BWRoom* target = nullptr;
    int direction = kZUTransitionDirectionNone;
    if (p.y - a.y < -height) {
        target = _room->_downRoom;
        direction = target != nullptr ? kZUTransitionDirectionDown : kZUTransitionDirectionNone;
    } else if (!sideways) {
        return;
    } else if (p.y + a.y > 0.0f) {
        if (_room->_upRoom == nullptr) {
            return;
        }
        target = _room->_upRoom;
        direction = kZUTransitionDirectionUp;
    } else if (p.x + a.x >= width) {
        target = _room->_rightRoom;
        direction = target != nullptr ? kZUTransitionDirectionRight : kZUTransitionDirectionNone;
        const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
        if (target == nullptr && level != nullptr && level->_filename == kNoRightExitLevel) {
            return;
        }
    } else if (p.x <= a.x) {
        if (_room->_leftRoom == nullptr) {
            return;
        }
        target = _room->_leftRoom;
        direction = kZUTransitionDirectionLeft;
    } else {
        return;
    }

    if (_isInTransition) {
        return;
    }
    if (target == nullptr) {
        // No link: the next room of the level, in file order.
        const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
        const size_t next = size_t(std::max(_room->_index, -1) + 1);
        if (level == nullptr || next >= level->_rooms.size()) {
            return;
        }
        target = level->_rooms.at(next);
    }
    gotoNextRoom(target, direction);
}

void ZUGameScenePlay::attachObject(ZUObject* object, const engine::Vec2& cell) {
    ZUGameScene::attachObject(object, cell);
    if (object != nullptr) {
        object->_player = _player;
    }
}

void ZUGameScenePlay::puzzleCompleted() {
    const engine::Vector<engine::Node> children(_batchNode->getChildren());
    for (engine::Node* child : children) {
        if (auto* object = dynamic_cast<ZUObject*>(child)) {
            object->puzzleCompleteCallback();
        }
    }
    audio().playEffect(kPuzzleSound);
}

void ZUGameScenePlay::setUserInteractionEnabled(bool enabled) {
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    if (enabled) {
        if (_touchListener == nullptr) {
            _touchListener = engine::TouchListener::create();
            _touchListener->setSwallowTouches(false);
            _touchListener->onBegan = [this](const engine::Touch& touch) {
                return deathTapBegan(touch);
            };
            dispatcher.addListenerWithSceneGraphPriority(_touchListener.get(), this);
        }
    } else if (_touchListener != nullptr) {
        dispatcher.removeListener(_touchListener.get());
        _touchListener = nullptr;
    }
}

// --- Life cycle --------------------------------------------------------------------------------

void ZUGameScenePlay::onEntryFinished() {
    ZUGameScene::onEntryFinished();
    _isInTransition = false;
    if (_player != nullptr) {
        _player->setAlive(true);
    }
    engine::Audio& music = audio();
    if (!_room->_bgMusicFileName.empty() && !music.isBackgroundMusicPlaying()) {
        music.playBackgroundMusic(std::string(kMusicFolder) + _room->_bgMusicFileName, true);
        music.setBackgroundMusicVolume(kMusicVolume);
    }
    music.resumeBackgroundMusic();
    music.setBackgroundMusicVolume(kMusicVolume);

    ZUGlobalData* globals = ZUGlobalData::getInstance();
    if (globals->_gameOvers == 10 || globals->_gameOvers == 100 || globals->_gameOvers == 200) {
        engine::ReviewPrompt& prompt = engine::Platform::instance().reviewPrompt();
        prompt.setListener(reviewPromptListener());
        prompt.setMessage(kReviewMessage);
        prompt.show(true);
        // Counted past the mark so the prompt comes once at each.
        globals->_gameOvers += 1;
        globals->syncToKeychain();
    }
}

void ZUGameScenePlay::onExit() {
    ZUGameScene::onExit();
    _restartScene = nullptr;
}

void ZUGameScenePlay::reviewPromptUserChoseToRate() {
    ZUGlobalData::getInstance()->_coins += kRateReward;
}

void ZUGameScenePlay::reviewPromptDisplayed() {}

void ZUGameScenePlay::reviewPromptUserDeclined() {}

void ZUGameScenePlay::reviewPromptUserRemindLater() {}

engine::ReviewPromptListener ZUGameScenePlay::reviewPromptListener() {
    return engine::ReviewPromptListener{&reviewPromptUserChoseToRate, &reviewPromptDisplayed,
                                        &reviewPromptUserDeclined, &reviewPromptUserRemindLater};
}

// --- Room change -------------------------------------------------------------------------------

void ZUGameScenePlay::gotoNextRoom(BWRoom* room, int direction) {
    if (room == nullptr) {
        return;
    }
    room->reset();
    const int d =
        direction == kZUTransitionDirectionNone ? room->_transitionEnterDirection : direction;

    auto* next = new (std::nothrow) ZUGameScenePlay();
    if (next == nullptr || !next->initWithRoomAbstract(room)) {
        delete next;
        return;
    }
    next->autorelease();
    ZUSceneTransition* transition = ZUSceneTransition::create(d, kRoomTransitionDuration, next);

    ZUObjectPlayer* old = _player;
    engine::Vec2 entry(0, 0);
    if (old != nullptr) {
        old->setAlive(false);
        const engine::Vec2 p = old->getPosition();
        const engine::Vec2 a = old->getAnchorPointInPoints();
        const engine::Size size = old->getContentSize();
        const engine::Vec2 layer = _batchNode->getPosition();
        const float scale = _batchNode->getScale();
        const float windowX = scale != 0.0f ? p.x + layer.x / scale : p.x;
        switch (room->_positionTransitionType) {
            case 1: {
                const float ratio = _sizeInSubBlocks.width != 0.0f
                                        ? next->_sizeInSubBlocks.width / _sizeInSubBlocks.width
                                        : 1.0f;
                entry.x = ratio * (p.x + a.x);
                if (entry.x < windowSize().width / 2.0f) {
                    entry.x = windowX;
                }
                entry.y = 0.0f;
                break;
            }
            case 2: {
                const engine::Vec2 cell = room->_startupPlayerSubblockPosition;
                entry = engine::Vec2(kSubBlockSize * cell.x,
                                     kSubBlockSize * cell.y * float(room->_yAxisSign));
                break;
            }
            case 0: {
                // The old player walks on out of the old picture while the new one comes in.
                auto slideOut = [old](const engine::Vec2& delta) {
                    old->runAction(engine::MoveBy::create(kPlayerSlideDuration, delta));
                };
                switch (d) {
                    case kZUTransitionDirectionDown:
                        slideOut(engine::Vec2(0, -size.height));
                        entry = engine::Vec2(windowX, size.height - a.y);
                        break;
                    case kZUTransitionDirectionUp:
                        slideOut(engine::Vec2(0, size.height));
                        entry = engine::Vec2(windowX, a.y - 384.0f - size.height);
                        break;
                    case kZUTransitionDirectionRight:
                        slideOut(engine::Vec2(size.width, 0));
                        entry = engine::Vec2(a.x + 1.0f - size.width, p.y);
                        break;
                    case kZUTransitionDirectionLeft:
                        slideOut(engine::Vec2(-size.width, 0));
                        entry = engine::Vec2(512.0f - a.x - 1.0f + size.width, p.y);
                        break;
                    default:
                        break;
                }
                break;
            }
            default:
                break;
        }
    }

    // A room entered by dropping in from above starts the player falling into its water.
    const bool waterFallEntry = room->_transitionEnterDirection == kZUTransitionDirectionDown &&
                                room->_scrollDirection == kScrollRight &&
                                room->_positionTransitionType == 1;
    const eZUObjectPlayerType startType = room->_startupPlayerType;
    if (waterFallEntry) {
        room->_startupPlayerType = kZUObjectPlayerTypeWaterFalling;
    }
    next->initCameraAndPlayer(room, entry, _cameraAnchor, room->_positionTransitionType == 1);
    room->_startupPlayerType = startType;

    if (_hudLayer != nullptr) {
        if (next->_hudLayer != nullptr) {
            next->_hudLayer->transferStateFromHud(_hudLayer);
        }
        _hudLayer->removeFromParent();
        _hudLayer = nullptr;
        if (old != nullptr) {
            old->setHudInputDelegate(nullptr);
        }
    }

    ZUObjectPlayer* fresh = next->_player;
    if (fresh != nullptr && old != nullptr) {
        if (old->_ladderState == kZUObjectPlayer_LadderStateClimbing) {
            fresh->setLadderState(kZUObjectPlayer_LadderStateClimbing);
            fresh->_isTouchingLadder = true;
        }
        if (room->_positionTransitionType != 2) {
            fresh->setSpriteFrame(old->getSpriteFrame());
            fresh->setFlippedX(old->isFlippedX());
        }
        const engine::Size oldSize = old->getContentSize();
        const engine::Size newSize = fresh->getContentSize();
        const float dw = oldSize.width - newSize.width;
        const float dh = oldSize.height - newSize.height;
        engine::Vec2 slide;
        bool slides = true;
        switch (d) {
            case kZUTransitionDirectionDown:
                slide = engine::Vec2(0, -newSize.height - dh);
                break;
            case kZUTransitionDirectionUp:
                slide = engine::Vec2(0, newSize.height + dh);
                break;
            case kZUTransitionDirectionRight:
                slide = engine::Vec2(newSize.width + dw, 0);
                break;
            case kZUTransitionDirectionLeft:
                slide = engine::Vec2(-newSize.width - dw, 0);
                break;
            default:
                slides = false;
                break;
        }
        if (slides) {
            // A player that enters not alive pauses itself, actions included: the slide is
            // started once the new room has entered, so it plays during the transition.
            engine::RefPtr<ZUObjectPlayer> mover(fresh);
            next->scheduleOnce(
                [mover, slide](float) {
                    mover->runAction(engine::MoveBy::create(kPlayerSlideDuration, slide));
                },
                0.0f, kSlideInPlayerKey);
        }
    }
    if (fresh != nullptr) {
        fresh->setAlive(false);
    }
    if (next->_hudLayer != nullptr) {
        next->_hudLayer->setVisible(false);
    }

    if (fresh != nullptr && old != nullptr) {
        fresh->_hasRing = old->_hasRing;
        if (old->_isInvincible) {
            startInvincibility(fresh, old->_invincibilityCountdown);
        }
        if (old->_isFlying && fresh->canFly()) {
            startFlight(fresh, old->_flightCountdown);
            old->_flightCountdown = 0.0f;
        }
    }

    engine::Director::instance().replaceScene(
        transition != nullptr ? static_cast<engine::Scene*>(transition) : next);
    _isInTransition = true;
    next->_isInTransition = true;

    if (_room->_bgMusicFileName != room->_bgMusicFileName) {
        next->schedule([next](float) { next->fadeDownBGMusic(); }, 0.0f,
                       engine::Scheduler::kForever, 0.0f, kFadeDownBGMusicKey);
    }
}

void ZUGameScenePlay::fadeDownBGMusic() {
    engine::Audio& music = audio();
    const float volume = music.getBackgroundMusicVolume();
    if (volume > 0.001f) {
        music.setBackgroundMusicVolume(volume - kMusicFadeStep);
    } else {
        unschedule(kFadeDownBGMusicKey);
        music.stopBackgroundMusic();
    }
}

// --- Death and restart -------------------------------------------------------------------------

void ZUGameScenePlay::playerDie() {
    playerDieWithForce(false);
}

void ZUGameScenePlay::playerDieWithForce(bool force) {
    if (_player == nullptr || !_player->die(force)) {
        return;
    }
    if (!isCopterOrBoat(_player->_playerType)) {
        const float scale = _batchNode->getScale();
        const float layerY = _batchNode->getPositionY();
        const float anchorY = _player->getAnchorPointInPoints().y;
        const float y = _player->getPositionY();
        // Up until the feet pass the top of the window.
        const float distance = windowSize().height / scale - (y + layerY / scale - anchorY);
        const float duration = std::min(distance / kFloatUpSpeed, kMaxFloatUpDuration);
        engine::Log& log = engine::Platform::instance().log();
        log.debugf(kLogTag, "duration = %f", double(duration));
        log.debugf(kLogTag, "moveBy = {%f,%f}", 0.0, double(distance));

        _player->runAction(engine::Sequence::create({
            engine::MoveBy::create(duration, engine::Vec2(0, distance)),
            engine::CallFunc::create([this] { gotoRestartScene(); }),
        }));
        std::vector<engine::SpriteFrame*> frames;
        for (const char* name : {"FloatUpToHeaven00.png", "FloatUpToHeaven01.png"}) {
            if (engine::SpriteFrame* frame =
                    engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
                frames.push_back(frame);
            }
        }
        const int repeats = int(std::floor(duration / kFloatUpFrameDelay));
        if (!frames.empty() && repeats > 0) {
            _player->runAction(engine::Repeat::create(
                engine::Animate::create(engine::Animation::create(frames, kFloatUpFrameDelay)),
                repeats));
        }
    }
    scheduleOnce([this](float) { dieDelayed(); }, 1.0f / 60.0f, kDieDelayedKey);
}

void ZUGameScenePlay::dieDelayed() {
    if (_player == nullptr) {
        return;
    }
    const int type = _player->_playerType;
    if (type == kZUObjectPlayerTypeMotorbike) {
        // The bike is lost, not a life.
        createPlayerOfType(kZUObjectPlayerTypeStandard, _player->getPosition());
    } else if (isCopterOrBoat(type)) {
        if (!isSinking(_player)) {
            createPlayerOfType(kZUObjectPlayerTypeStandard, _player->getPosition());
        }
    } else {
        ZUGlobalData::getInstance()->_lives -= 1;
        if (_hudLayer != nullptr) {
            _hudLayer->hideAllButtons();
        }
        allocateRestartScene();
        engine::Audio& sound = audio();
        sound.playEffect(kDeathSound, false, 1.0f, 0.0f, 1.0f);
        sound.setBackgroundMusicVolume(kDeathMusicVolume);
    }
    _deathTapCount = 0;
    setUserInteractionEnabled(true);
}

void ZUGameScenePlay::allocateRestartScene() {
    if (_player == nullptr) {
        return;
    }
    const engine::Vec2 current = _player->getPosition();
    const engine::Vec2 a = _player->getAnchorPointInPoints();
    engine::Vec2 position = current;
    const engine::Vec2 cell = _room->_startupPlayerSubblockPosition;
    if (cell != engine::Vec2(0, 0)) {
        position = engine::Vec2(kSubBlockSize * cell.x - a.x,
                                kSubBlockSize * cell.y * float(_room->_yAxisSign) - a.y);
    }

    // A safe place away from where the player fell: not the same height in a room that
    // scrolls upwards, not the same column in one that scrolls sideways.
    const std::vector<engine::Vec2>& safe = _player->_safeRespawnPositions;
    bool chosen = false;
    for (const engine::Vec2& candidate : safe) {
        if ((_room->_scrollDirection == kScrollUp && candidate.y != current.y) ||
            ((_room->_scrollDirection & kScrollRight) != 0 && candidate.x != current.x)) {
            position = candidate;
            chosen = true;
            break;
        }
    }
    if (!chosen && !safe.empty()) {
        position = safe.front();
    }

    _restartScene = nullptr;
    auto* restart = new (std::nothrow) ZUGameScenePlay();
    if (restart == nullptr || !restart->initWithRoom(_room, position, true)) {
        delete restart;
        return;
    }
    restart->autorelease();
    _restartScene = restart;
    if (restart->_player != nullptr) {
        startInvincibility(restart->_player, kRestartInvincibility);
        restart->_player->_safeRespawnPositions = safe;
    }
}

void ZUGameScenePlay::gotoRestartScene() {
    if (ZUGlobalData::getInstance()->_lives < 1) {
        gotoGameOverRoom();
        return;
    }
    if (_restartScene != nullptr) {
        audio().stopAllEffects();
        engine::Director::instance().replaceScene(_restartScene.get());
    }
}

bool ZUGameScenePlay::deathTapBegan(const engine::Touch&) {
    if (_restartScene != nullptr && _player != nullptr && !_player->isAlive() &&
        ZUGlobalData::getInstance()->_lives >= 1 && _player->getNumberOfRunningActions() > 0) {
        if (_deathTapCount < 2) {
            ++_deathTapCount;
        } else {
            gotoRestartScene();
        }
    }
    return false;
}

void ZUGameScenePlay::gotoGameOverRoom() {
    // Stand-in until the game-over room exists: the level starts over from its file, with
    // the game state reset, after the same fade the game-over room would get.
    pause();
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    globals->resetGlobals();
    const BWLevel* current = globals->_currentLevel.get();
    if (current == nullptr) {
        return;
    }
    BWLevel* fresh = BWLevel::levelWithFilename(current->_filename);
    if (fresh == nullptr || fresh->_rooms.empty()) {
        return;
    }
    globals->setCurrentLevel(fresh);
    ZUGameScenePlay* scene = sceneWithRoom(fresh->_rooms.at(0));
    if (scene == nullptr) {
        return;
    }
    scene->scheduleOnce([scene](float) { scene->setClearColor(); }, kGameOverClearColorDelay,
                        "setClearColor");
    engine::TransitionFade* fade =
        engine::TransitionFade::create(kGameOverFadeDuration, scene, engine::ColorRGB(0, 0, 0));
    engine::Director::instance().replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade)
                                                              : scene);
}
