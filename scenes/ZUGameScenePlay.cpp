/*
 * Runs one playable room, from building its HUD, camera and player to leaving for another room or
 * the shop. Both initialisers end in initCameraAndPlayer, which leaves _isInTransition set; until
 * onEntryFinished clears it, the player is neither held inside the window nor sent through an
 * exit. From then on update clamps the player, moves the camera, delivers contacts and looks for a
 * crossed edge, in that order. The steps share _player, which createPlayerOfType can replace or
 * leave null, so that method also renews the pointers held by the room's objects and the HUD.
 */
#include "scenes/ZUGameScenePlay.h"

#include <algorithm>

#include "engine/base/Vector.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/schedule/Scheduler.h"
#include "hud/ZUHudLayer.h"
#include "level/BWLevel.h"
#include "level/BWRoom.h"
#include "level/ZUScrollDirection.h"
#include "objects/ZUObject.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUSceneTransition.h"
#include "scenes/ZUShopScene.h"
#include "state/ZUGlobalData.h"
#include "state/ZUReviewPrompt.h"

namespace {

engine::Audio& audio() {
    return engine::Platform::instance().audio();
}

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------

ZUGameScenePlay* ZUGameScenePlay::sceneWithRoom(BWRoom* room) {
    // The lambda picks the one-argument overload; the bare address of the overloaded initWithRoom
    // would not tell the compiler which one is meant.
    return engine::make<ZUGameScenePlay>(
        [](ZUGameScenePlay* scene, BWRoom* r) { return scene->initWithRoom(r); }, room);
}

bool ZUGameScenePlay::initWithRoom(BWRoom* room) {
    // Tested here as well because the start cell is read from the room before the longer overload
    // runs.
    if (room == nullptr) {
        return false;
    }
    const engine::Vec2 cell = room->_startupPlayerSubblockPosition;
    if (!initWithRoom(room, ZUGridView::pointOfCell(cell), true)) {
        return false;
    }
    if (_player != nullptr) {
        // The start cell names the player's top-left corner, not its centre.
        _player->setPosition(_player->getPosition() - _player->getAnchorPointInPoints());
    }
    return true;
}

bool ZUGameScenePlay::initWithRoom(BWRoom* room, const engine::Vec2& position, bool forceCamera) {
    // initCameraAndPlayer uses _batchNode, _sizeInSubBlocks and _room without testing them, so the
    // base set-up has to succeed first.
    if (!initWithRoomAbstract(room)) {
        return false;
    }
    initCameraAndPlayer(room, position, engine::Vec2(0, 0), forceCamera);
    return true;
}

void ZUGameScenePlay::initCameraAndPlayer(BWRoom* room, const engine::Vec2& position,
                                          const engine::Vec2& previousAnchor, bool forceCamera) {
    const engine::Size window = windowSize();
    // The HUD has to exist before the player does: createPlayerOfType hands _hudLayer to the new
    // player as its input, and reads the field only at that moment.
    _hudLayer = ZUHudLayer::createWithScale(window.width / ZUHudLayer::kVirtualWidth);
    if (_hudLayer != nullptr) {
        _hudLayer->_world = this;
        addChild(_hudLayer, kHudZOrder);
    }
    _camera.setUp(*_batchNode, _sizeInSubBlocks);

    createPlayerOfType(room->_startupPlayerType, position);
    _startPosition = position;

    // When the camera keeps the previous room's anchor, the step below is no longer forced. The
    // null test must stay first, because cameraSubject reads _player.
    if (_player != nullptr &&
        _camera.keepPreviousAnchor(previousAnchor, cameraSubject(), *_batchNode, window,
                                   _room->_scrollDirection)) {
        forceCamera = false;
    }
    _camera._lookDownOffset = 0.0f;
    updateCamera(forceCamera);

    scheduleUpdateWithPriority(0);
    schedule(
        [this](float) {
            // keepPlayerInWindow does not test _player itself, so each caller has to.
            if (_player != nullptr && !_isInTransition) {
                keepPlayerInWindow();
            }
        },
        0.0f, engine::Scheduler::kForever, 0.0f, kKeepPlayerInWindowKey);
    _isInTransition = true;
}

// Makes the first player or swaps the present one for another type. In a swap only the ring is
// taken from the old player here; the caller supplies the position, which is the centre of the
// player's box. If no player can be made, the scene is left without one.
void ZUGameScenePlay::createPlayerOfType(int type, engine::Vec2 position) {
    engine::Size oldSize;
    bool hadPlayer = false;
    bool hadRing = false;
    if (_player != nullptr) {
        // Size and ring are read before the removal, which may destroy the old player.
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
        // The anchor is the centre, so a change of height has to move it by half the difference.
        // Going from 16 to 32 points raises the centre by 8: the bottom was y - 8 and is now y + 8
        // - 16, the same height. An old player without a size gives nothing to measure from, and
        // the position is used as given.
        if (hadPlayer && oldSize != engine::Size()) {
            // Keep the feet where they were.
            position.y += (player->getContentSize().height - oldSize.height) / 2.0f;
        }
        player->setPosition(position);
        player->setFlippedX(hasScrollDirection(_room->_scrollDirection, ZUScrollDirection::Left));
        _batchNode->addChild(player, kPlayerZOrder);
        _player = player;
    }

    // This runs even when no new player was made: the objects then hold null instead of a pointer
    // to the player just removed.
    for (engine::Node* child : _batchNode->getChildren()) {
        if (ZUObject* object = ZUObject::fromNode(child)) {
            object->_player = _player;
        }
    }
    if (_hudLayer != nullptr) {
        _hudLayer->_player = _player;
    }
    _camera.wantAnchorFor(type, windowSize().width);
}

// --- Camera ------------------------------------------------------------------------------------

ZUGameScenePlay::CameraSubject ZUGameScenePlay::cameraSubject() const {
    // Needs a player; the callers here test for one first. A missing HUD counts as no sideways key
    // pressed.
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
    _camera.update(subject, force, *_batchNode, windowSize(),
                   _room != nullptr ? _room->_scrollDirection : 0);
}

// --- Frame -------------------------------------------------------------------------------------

void ZUGameScenePlay::update(float) {
    if (_player == nullptr) {
        return;
    }
    if (!_isInTransition) {
        keepPlayerInWindow();
    }
    // Once the player is dead the camera stays where it is, while the objects below are still
    // updated.
    if (_player->isAlive()) {
        updateCamera(false);
    }
    updateObjects();
    // The contacts just delivered may have killed or removed the player or paused the room, so the
    // test at the top of the frame can no longer be relied on.
    if (_player != nullptr && _player->isAlive() && isRunning() && !isPaused()) {
        checkRoomExits();
    }
}

// Works out the window's edges in the layer's own coordinates, where a layer x appears in the
// window at layerX + x * scale. With a scale of 2, layerX -100, a window 480 wide and a half width
// of 8, the centre may lie between 8 + 50 = 58 and 580 / 2 - 8 + 1 = 283. A scale of 0 would
// divide by zero, so nothing is held then.
void ZUGameScenePlay::keepPlayerInWindow() {
    const float scale = _batchNode->getScale();
    if (scale == 0.0f) {
        return;
    }
    const float layerX = _batchNode->getPositionX();
    const float anchorX = _player->getAnchorPointInPoints().x;
    const float lowest = anchorX - layerX / scale;
    // The extra point lets the player's right side pass the window's edge slightly. With the
    // window at the room's right end, he can thus still meet the p.x + a.x >= width test in
    // checkRoomExits.
    const float highest = (windowSize().width - layerX) / scale - anchorX + 1.0f;
    const float x = _player->getPositionX();
    if (x < lowest) {
        _player->setPositionX(lowest);
    } else if (x > highest) {
        _player->setPositionX(highest);
    }
}

void ZUGameScenePlay::updateObjects() {
    // Taken once, so every contact of this pass is judged against where the player stood at its
    // start, even if an earlier contact moves him.
    const engine::Rect playerBox = _player->getBoundingBox();
    // A retained copy: a contact may remove objects from the layer (a ring taken, a
    // trigger's partner), and the ones after it must still be met this frame. One removed
    // before its turn is passed over.
    // Its buffer is kept from frame to frame; the references go at the end of the pass. A
    // pass started from within a contact takes a list of its own.
    engine::Vector<engine::Node> nested;
    engine::Vector<engine::Node>& children = _inContactPass ? nested : _contactPass;
    const bool outer = !_inContactPass;
    _inContactPass = true;
    children.clear();
    for (engine::Node* child : _batchNode->getChildren()) {
        children.pushBack(child);
    }
    for (size_t i = 0; i < children.size() && _player != nullptr; ++i) {
        engine::Node* child = children[i];
        ZUObject* object = ZUObject::fromNode(child);
        if (object == nullptr || object == _player || child->getParent() != _batchNode) {
            continue;
        }
        const engine::Rect box = object->getBoundingBox();
        const bool onScreen = objectIsOnScreen(object, false, box);
        object->setVisible(onScreen);
        if (onScreen) {
            object->resume();
        } else {
            object->pause();
        }
        // Life is tested again for each object: after a contact that kills the player, the rest
        // are still shown or hidden but receive no contact.
        if (_player->isAlive() && object->isVisible() &&
            object->contactBoxOf(box).intersectsRect(playerBox)) {
            object->collidedWithPlayer(_player);
        }
    }
    children.clear();
    // Only the pass that set the flag clears it. If a nested pass did, another one started later
    // in the same outer pass would overwrite the list still being walked.
    if (outer) {
        _inContactPass = false;
    }
}

// The room's top lies at y 0 and its floor at -height; p is the player's centre and a half his
// size. The first edge that matches decides, so the order of the tests matters.
void ZUGameScenePlay::checkRoomExits() {
    const engine::Vec2 p = _player->getPosition();
    const engine::Vec2 a = _player->getAnchorPointInPoints();
    const float width = ZUGridView::kSubBlockSize * _sizeInSubBlocks.width;
    const float height = ZUGridView::kSubBlockSize * _sizeInSubBlocks.height;
    const bool sideways = hasScrollDirection(_room->_scrollDirection, ZUScrollDirection::Right);
    BWRoom* target = nullptr;
    int direction = kZUTransitionDirectionNone;
    // The floor is tested before the scroll direction, so falling out works in every room. In a
    // room 320 points high, a player with a half height of 16 leaves once his centre is below
    // -304, when his whole box still has its upper part in the room.
    if (p.y - a.y < -height) {
        target = _room->_downRoom;
        direction = target != nullptr ? kZUTransitionDirectionDown : kZUTransitionDirectionNone;
    } else if (!sideways) {
        return;
    } else if (p.y + a.y > 0.0f) {
        // Without a room above, the search ends here, so a player over the top edge does not leave
        // sideways in the same frame either.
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
    // Only the floor and the right edge get here without a target, and the direction is then
    // kZUTransitionDirectionNone.
    if (target == nullptr) {
        // No link: the next room of the level, in file order.
        const BWLevel* level = ZUGlobalData::getInstance()->_currentLevel.get();
        target = level != nullptr ? level->roomAfter(_room) : nullptr;
        if (target == nullptr) {
            return;
        }
    }
    gotoNextRoom(target, direction);
}

void ZUGameScenePlay::attachObject(ZUObject* object, const engine::Vec2& cell) {
    ZUGameScene::attachObject(object, cell);
    if (object != nullptr) {
        // The loop in createPlayerOfType reaches only objects already in the layer; one attached
        // later gets its player here.
        object->_player = _player;
    }
}

ZUWorldPlayer* ZUGameScenePlay::player() const {
    return _player;
}

ZUHudInput* ZUGameScenePlay::hudInput() const {
    return _hudLayer;
}

void ZUGameScenePlay::enterDoor(int) {
    engine::Director& director = engine::Director::instance();
    if (director.getRunningScene() != this) {
        return;  // sliding in or out, or covered: the door is not in reach
    }
    ZUShopScene* shop = ZUShopScene::createWithGameSceneDelegate(this);
    if (shop == nullptr) {
        return;
    }
    director.pushScene(shop);
    if (_hudLayer != nullptr) {
        _hudLayer->resetTouches();
    }
}

void ZUGameScenePlay::openShop() {
    engine::Director& director = engine::Director::instance();
    if (director.getRunningScene() != this) {
        return;
    }
    // The transition takes the running scene as the outgoing one, so it is created before anything
    // is pushed. The room is paused only once both objects exist; a failure therefore leaves it
    // running.
    ZUShopScene* shop = ZUShopScene::createWithGameSceneDelegate(this);
    ZUSceneTransition* slide =
        shop != nullptr
            ? ZUSceneTransition::create(kZUTransitionDirectionRight, kShopTransitionDuration, shop)
            : nullptr;
    if (slide == nullptr) {
        return;
    }
    pause();
    director.pushScene(slide);
}

std::optional<engine::Vec2> ZUGameScenePlay::coinCounterPosition() const {
    if (_hudLayer == nullptr) {
        return std::nullopt;
    }
    return _hudLayer->coinElementPos();
}

std::optional<engine::Vec2> ZUGameScenePlay::lifeCounterPosition() const {
    if (_hudLayer == nullptr) {
        return std::nullopt;
    }
    return _hudLayer->lifeElementPos();
}

void ZUGameScenePlay::puzzleCompleted() {
    // The call-backs may change the layer's children, which would upset a loop over the live list.
    const engine::Vector<engine::Node> children(_batchNode->getChildren());
    for (engine::Node* child : children) {
        if (ZUObject* object = ZUObject::fromNode(child)) {
            object->puzzleCompleteCallback();
        }
    }
    audio().playEffect(kPuzzleSound);
}

// Asking for the present state does nothing, so repeated calls never register a second listener.
// Switching off also drops the reference, and the next switch-on builds a new listener.
void ZUGameScenePlay::setUserInteractionEnabled(bool enabled) {
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
    if (enabled) {
        if (_touchListener == nullptr) {
            _touchListener = engine::TouchListener::create();
            // Touches must go on to other listeners, since this one only counts taps.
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
    // From here on the window clamp and the exit tests take effect.
    _isInTransition = false;
    if (_player != nullptr) {
        _player->setAlive(true);
    }
    engine::Audio& music = audio();
    // The still game-over screen of level 1 has no room, and so no track of its own.
    if (_room != nullptr && !_room->_bgMusicFileName.empty() && !music.isBackgroundMusicPlaying()) {
        music.playBackgroundMusic(std::string(kMusicFolder) + _room->_bgMusicFileName, true);
        music.setBackgroundMusicVolume(kMusicVolume);
    }
    music.resumeBackgroundMusic();
    // Set outside the condition too, so that a track carried over from before returns to the
    // normal volume.
    music.setBackgroundMusicVolume(kMusicVolume);
    ZUReviewPrompt::showIfDue();
}

void ZUGameScenePlay::onExit() {
    ZUGameScene::onExit();
    // Gives up this scene's hold on the restart scene, which would otherwise live as long as this
    // one does.
    _restartScene = nullptr;
}
