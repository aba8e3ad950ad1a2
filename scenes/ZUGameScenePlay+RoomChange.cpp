// The play scene's room change, death and restart.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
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
#include "level/ZUScrollDirection.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameOverScene.h"
#include "scenes/ZUGameScenePlay.h"
#include "scenes/ZUSceneTransition.h"
#include "state/ZUGlobalData.h"

namespace {

constexpr const char* kLogTag = "ZUGameScenePlay";

engine::Audio& audio() {
    return engine::Platform::instance().audio();
}

// Decides both halves of a death: for these types playerDieWithForce starts no float to the top,
// and dieDelayed takes no life.
bool isCopterOrBoat(int type) {
    return type == kZUObjectPlayerTypeCopter || type == kZUObjectPlayerTypeBoat;
}

}  // namespace

// --- Room change -------------------------------------------------------------------------------

void ZUGameScenePlay::gotoNextRoom(BWRoom* room, int direction) {
    // The steps below depend on their order: the next scene is built first, the entry point is
    // read from the old player, the new player is made there, the HUD and the player's state move
    // over, and only then is the scene replaced.
    if (room == nullptr) {
        return;
    }
    room->reset();
    // With no direction given, the room's own enter direction is used, and the same value then
    // drives the transition, the entry point and the slide of both players.
    const int d =
        direction == kZUTransitionDirectionNone ? room->_transitionEnterDirection : direction;

    ZUGameScenePlay* next =
        engine::make<ZUGameScenePlay>(&ZUGameScenePlay::initWithRoomAbstract, room);
    if (next == nullptr) {
        return;
    }
    ZUSceneTransition* transition = ZUSceneTransition::create(d, kRoomTransitionDuration, next);

    ZUObjectPlayer* old = _player;
    // This call also changes the old player: it is marked not alive and, for a Slide entry, starts
    // walking out.
    const engine::Vec2 entry = entryPosition(room, *next, d);

    // A room entered by dropping in from above starts the player falling into its water.
    const bool waterFallEntry = room->isWaterFallEntry();
    // The start type is changed on the room itself just while the player is made. It is put back
    // below because the level owns the room and keeps it for later entries.
    const eZUObjectPlayerType startType = room->_startupPlayerType;
    if (waterFallEntry) {
        room->_startupPlayerType = kZUObjectPlayerTypeWaterFalling;
    }
    next->initCameraAndPlayer(
        room, entry, _camera._cameraAnchor,
        ZUEntryPosition(room->_positionTransitionType) == ZUEntryPosition::Proportional);
    room->_startupPlayerType = startType;

    // The state is passed on while the old HUD still has a parent, since removing it may release
    // it. The pointer and the old player's input delegate are then cleared so that neither is left
    // pointing at it.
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

    handOverPlayer(*next, room, d);

    // Without a transition the next scene is shown directly. The cast gives both branches one
    // pointer type.
    engine::Director::instance().replaceScene(
        transition != nullptr ? static_cast<engine::Scene*>(transition) : next);
    _isInTransition = true;
    next->_isInTransition = true;

    // Rooms that share a music file let it play on. Otherwise the next scene runs the fade each
    // frame, under the key with which fadeDownBGMusic later stops it; the timer sits on the next
    // scene because this one is being replaced.
    if (_room->_bgMusicFileName != room->_bgMusicFileName) {
        next->schedule([next](float) { next->fadeDownBGMusic(); }, 0.0f,
                       engine::Scheduler::kForever, 0.0f, kFadeDownBGMusicKey);
    }
}

// Gives the new player's starting point in room-layer units. It stays (0, 0) without an old
// player, for an unlisted entry kind, and for a Slide without one of the four directions.
engine::Vec2 ZUGameScenePlay::entryPosition(const BWRoom* room, const ZUGameScenePlay& next,
                                            int direction) {
    ZUObjectPlayer* old = _player;
    engine::Vec2 entry(0, 0);
    if (old == nullptr) {
        return entry;
    }
    old->setAlive(false);
    const engine::Vec2 p = old->getPosition();
    const engine::Vec2 a = old->getAnchorPointInPoints();
    const engine::Size size = old->getContentSize();
    const engine::Vec2 layer = _batchNode->getPosition();
    const float scale = _batchNode->getScale();
    // The player's x as seen in the window, in layer units: with p.x = 500, layer.x = -600 and
    // scale 2 it is 500 - 300 = 200. A zero scale would divide by zero, so p.x is taken as it is.
    const float windowX = scale != 0.0f ? p.x + layer.x / scale : p.x;
    switch (ZUEntryPosition(room->_positionTransitionType)) {
        case ZUEntryPosition::Proportional: {
            // Keeps the player's relative place across rooms of different width: from 40 cells to
            // 80 the ratio is 2, so 300 becomes 600. A result in the first half window falls back
            // to the x seen in the window.
            const float ratio = _sizeInSubBlocks.width != 0.0f
                                    ? next._sizeInSubBlocks.width / _sizeInSubBlocks.width
                                    : 1.0f;
            entry.x = ratio * (p.x + a.x);
            if (entry.x < windowSize().width / 2.0f) {
                entry.x = windowX;
            }
            entry.y = 0.0f;
            break;
        }
        case ZUEntryPosition::StartCell: {
            const engine::Vec2 cell = room->_startupPlayerSubblockPosition;
            // The room's y sign, not the grid's: level files may turn it.
            entry = engine::Vec2(ZUGridView::kSubBlockSize * cell.x,
                                 ZUGridView::kSubBlockSize * cell.y * float(room->_yAxisSign));
            break;
        }
        case ZUEntryPosition::Slide: {
            // The old player walks on out of the old picture while the new one comes in.
            auto slideOut = [old](const engine::Vec2& delta) {
                old->runAction(engine::MoveBy::create(kPlayerSlideDuration, delta));
            };
            // The entry lies just outside the window edge, and handOverPlayer later moves the new
            // player in by the old one's size. Going down with height 32 and a.y = 16, it starts
            // at y = 16 with its feet on the top edge, and the slide of -32 ends at -16 with its
            // head there. Going right with width 20 and a.x = 10, it runs from -9 to 11, which
            // leaves its left edge 1 unit inside.
            switch (direction) {
                case kZUTransitionDirectionDown:
                    slideOut(engine::Vec2(0, -size.height));
                    entry = engine::Vec2(windowX, size.height - a.y);
                    break;
                case kZUTransitionDirectionUp:
                    slideOut(engine::Vec2(0, size.height));
                    entry = engine::Vec2(windowX, a.y - kEntryWindowHeight - size.height);
                    break;
                case kZUTransitionDirectionRight:
                    slideOut(engine::Vec2(size.width, 0));
                    entry = engine::Vec2(a.x + 1.0f - size.width, p.y);
                    break;
                case kZUTransitionDirectionLeft:
                    slideOut(engine::Vec2(-size.width, 0));
                    entry = engine::Vec2(kEntryWindowWidth - a.x - 1.0f + size.width, p.y);
                    break;
                default:
                    break;
            }
            break;
        }
        default:
            break;
    }
    return entry;
}

// Needs the next scene's player to exist already, so it runs after initCameraAndPlayer. Pose,
// slide and carried state need both players; hiding the HUD does not.
void ZUGameScenePlay::handOverPlayer(ZUGameScenePlay& next, const BWRoom* room, int direction) {
    ZUObjectPlayer* old = _player;
    ZUObjectPlayer* fresh = next._player;
    if (fresh != nullptr && old != nullptr) {
        // Both the state and the touching flag are set, so that a climb goes on across the room
        // change.
        if (old->_ladderState == kZUObjectPlayer_LadderStateClimbing) {
            fresh->setLadderState(kZUObjectPlayer_LadderStateClimbing);
            fresh->_isTouchingLadder = true;
        }
        // A player put on the room's start cell keeps its own first picture; for the other entry
        // kinds it goes on with the old frame and facing.
        if (ZUEntryPosition(room->_positionTransitionType) != ZUEntryPosition::StartCell) {
            fresh->setSpriteFrame(old->getSpriteFrame());
            fresh->setFlippedX(old->isFlippedX());
        }
        const engine::Size oldSize = old->getContentSize();
        const engine::Size newSize = fresh->getContentSize();
        const float dw = oldSize.width - newSize.width;
        const float dh = oldSize.height - newSize.height;
        // The new size plus the difference is the old player's size: a new width of 24 and an old
        // one of 20 give 24 - 4 = 20. That is the size entryPosition used to place the new player
        // outside the window.
        engine::Vec2 slide;
        bool slides = true;
        switch (direction) {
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
            // The callback holds a counted reference, so the player still exists when the move
            // starts, even if the scene has dropped it by then.
            next.scheduleOnce(
                [mover, slide](float) {
                    mover->runAction(engine::MoveBy::create(kPlayerSlideDuration, slide));
                },
                0.0f, kSlideInPlayerKey);
        }
    }
    // Set after the slide is scheduled but before the new room enters, so the player arrives not
    // alive, as the delayed slide expects.
    if (fresh != nullptr) {
        fresh->setAlive(false);
    }
    if (next._hudLayer != nullptr) {
        next._hudLayer->setVisible(false);
    }

    // The ring flag is copied either way, while invincibility passes on with its remaining time.
    // Flight time is moved, not copied: the old countdown is zeroed, and a new player that cannot
    // fly gets none.
    if (fresh != nullptr && old != nullptr) {
        fresh->_hasRing = old->_hasRing;
        if (old->_isInvincible) {
            fresh->setInvincibilityCountdown(old->_invincibilityCountdown);
        }
        if (old->_isFlying && fresh->canFly()) {
            fresh->setCanFlyCountdown(old->_flightCountdown);
            old->_flightCountdown = 0.0f;
        }
    }
}

void ZUGameScenePlay::fadeDownBGMusic() {
    // One step of the fade per call. The test is against 0.001 and not zero because repeated float
    // subtraction need not land exactly on zero; once at or below it, the timer is removed and the
    // music stopped.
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

// When die() refuses, nothing further happens. Otherwise two things run side by side: the float
// upwards, which ends in gotoRestartScene, and dieDelayed, which prepares the scene that
// gotoRestartScene shows.
void ZUGameScenePlay::playerDieWithForce(bool force) {
    // A dead player dies no second time: two hazards met in one frame take one life.
    if (_player == nullptr || !_player->isAlive() || !_player->die(force)) {
        return;
    }
    if (!isCopterOrBoat(_player->_playerType)) {
        // Layer position and window height are in window units, so both are divided by the scale.
        // With height 640, scale 2, layerY = 640, y = -200 and anchorY = 16, the feet are at -200
        // + 320 - 16 = 104 and the distance is 320 - 104 = 216.
        const float scale = _batchNode->getScale();
        const float layerY = _batchNode->getPositionY();
        const float anchorY = _player->getAnchorPointInPoints().y;
        const float y = _player->getPositionY();
        // Up until the feet pass the top of the window.
        const float distance = windowSize().height / scale - (y + layerY / scale - anchorY);
        // The cap shortens the time but not the distance, so a player far below the top rises
        // faster than kFloatUpSpeed.
        const float duration = std::min(distance / kFloatUpSpeed, kMaxFloatUpDuration);
        engine::Log& log = engine::Platform::instance().log();
        log.debugf(kLogTag, "duration = %f", double(duration));
        log.debugf(kLogTag, "moveBy = {%f,%f}", 0.0, double(distance));

        // The restart hangs on the end of the move, so it comes after the whole float unless
        // deathTapBegan brings it forward.
        _player->runAction(engine::Sequence::create({
            engine::MoveBy::create(duration, engine::Vec2(0, distance)),
            engine::CallFunc::create([this] { gotoRestartScene(); }),
        }));
        std::vector<engine::SpriteFrame*> frames;
        // A frame missing from the cache is left out, so the animation may have one picture or
        // none.
        for (const char* name : {"FloatUpToHeaven00.png", "FloatUpToHeaven01.png"}) {
            if (engine::SpriteFrame* frame =
                    engine::SpriteFrameCache::instance().getSpriteFrameByName(name)) {
                frames.push_back(frame);
            }
        }
        // Rounded down to whole repeats; a float shorter than one frame delay gives 0 and plays no
        // animation.
        const int repeats = int(std::floor(duration / kFloatUpFrameDelay));
        if (!frames.empty() && repeats > 0) {
            _player->runAction(engine::Repeat::create(
                engine::Animate::create(engine::Animation::create(frames, kFloatUpFrameDelay)),
                repeats));
        }
    }
    // Put off by a sixtieth of a second because dieDelayed may replace the player, which the code
    // that reported the death may still be using.
    scheduleOnce([this](float) { dieDelayed(); }, 1.0f / 60.0f, kDieDelayedKey);
}

// Settles what the death costs by player type: a vehicle may be swapped for a standard player on
// the same spot, while other types lose a life and get a restart scene.
void ZUGameScenePlay::dieDelayed() {
    if (_player == nullptr) {
        return;
    }
    const int type = _player->_playerType;
    if (type == kZUObjectPlayerTypeMotorbike) {
        // The bike is lost, not a life.
        createPlayerOfType(kZUObjectPlayerTypeStandard, _player->getPosition());
    } else if (isCopterOrBoat(type)) {
        // A copter or boat that is sinking is not swapped for a standard player here.
        if (!_player->isSinking()) {
            createPlayerOfType(kZUObjectPlayerTypeStandard, _player->getPosition());
        }
    } else {
        // The life is taken before gotoRestartScene checks the count, so dying with 1 life left
        // leaves 0 and leads to the game over scene.
        ZUGlobalData::getInstance()->_lives -= 1;
        if (_hudLayer != nullptr) {
            _hudLayer->hideAllButtons();
        }
        allocateRestartScene();
        engine::Audio& sound = audio();
        sound.playEffect(kDeathSound, false, 1.0f, 0.0f, 1.0f);
        sound.setBackgroundMusicVolume(kDeathMusicVolume);
    }
    // Each death counts its taps afresh for deathTapBegan.
    _deathTapCount = 0;
    setUserInteractionEnabled(true);
}

// Builds the restart scene while the old player is still floating, so it is ready when the float
// ends. The place is chosen by rising priority: where the player died, the room's start cell, then
// a safe position.
void ZUGameScenePlay::allocateRestartScene() {
    if (_player == nullptr) {
        return;
    }
    const engine::Vec2 current = _player->getPosition();
    const engine::Vec2 a = _player->getAnchorPointInPoints();
    engine::Vec2 position = current;
    const engine::Vec2 cell = _room->_startupPlayerSubblockPosition;
    // Cell (0, 0) counts as no start cell and leaves the place of death as the fallback.
    if (cell != engine::Vec2(0, 0)) {
        position =
            engine::Vec2(ZUGridView::kSubBlockSize * cell.x - a.x,
                         ZUGridView::kSubBlockSize * cell.y * float(_room->_yAxisSign) - a.y);
    }

    // A safe place away from where the player fell: not the same height in a room that
    // scrolls upwards, not the same column in one that scrolls sideways.
    const std::vector<engine::Vec2>& safe = _player->_safeRespawnPositions;
    bool chosen = false;
    // The first match in list order wins, and any difference in the coordinate is enough. After a
    // death at (120, -300) in a room whose direction is Down, (120, -300) is passed over and (120,
    // -200) taken.
    for (const engine::Vec2& candidate : safe) {
        if ((isScrollDirection(_room->_scrollDirection, ZUScrollDirection::Down) &&
             candidate.y != current.y) ||
            (hasScrollDirection(_room->_scrollDirection, ZUScrollDirection::Right) &&
             candidate.x != current.x)) {
            position = candidate;
            chosen = true;
            break;
        }
    }
    // If no safe position differs as required, the first one still beats the start cell. With an
    // empty list the position found above stands.
    if (!chosen && !safe.empty()) {
        position = safe.front();
    }

    // Cleared first, so that a failed build leaves null, which gotoRestartScene and deathTapBegan
    // both test, and not the scene of an earlier death.
    _restartScene = nullptr;
    ZUGameScenePlay* restart = engine::make<ZUGameScenePlay>(
        [&](ZUGameScenePlay* scene) { return scene->initWithRoom(_room, position, true); });
    if (restart == nullptr) {
        return;
    }
    _restartScene = restart;
    // The new player starts with a spell of invincibility, and inherits the safe positions so that
    // another death soon after still has places to choose from.
    if (restart->_player != nullptr) {
        restart->_player->setInvincibilityCountdown(kRestartInvincibility);
        restart->_player->_safeRespawnPositions = safe;
    }
}

// Reached from the end of the float or from a tap. The lives are checked first, so a restart scene
// built for the last death is not shown; with lives left but no restart scene, nothing happens.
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
    // Tapping cuts the float short: two taps are counted and the third restarts. It works only
    // while the dead player still has an action running, a restart scene is ready and a life is
    // left, so taps cannot skip the float that leads to game over.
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
    pause();
    ZUGameOverScene* gameOver = ZUGameOverScene::create();
    if (gameOver == nullptr) {
        return;
    }
    // The colour belongs to the renderer, not to one scene, so it is changed after a delay and not
    // at once while the old picture is still fading. The timer is on the game over scene itself,
    // the object it captures.
    gameOver->scheduleOnce([gameOver](float) { gameOver->setClearColor(); },
                           kGameOverClearColorDelay, kSetClearColorKey);
    engine::TransitionFade* fade =
        engine::TransitionFade::create(kGameOverFadeDuration, gameOver, engine::ColorRGB(0, 0, 0));
    engine::Director::instance().replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade)
                                                              : gameOver);
}

bool ZUGameScenePlay::showFirstRoomOfLevel(BWLevel* level, float fadeDuration,
                                           float clearColorDelay, bool carryRing) {
    return presentFirstRoomOfLevel(level, fadeDuration, clearColorDelay, carryRing) != nullptr;
}

// Returns the new scene so that a caller can go on setting it up, or null when the level is null
// or has no rooms, or the scene cannot be made.
ZUGameScenePlay* ZUGameScenePlay::presentFirstRoomOfLevel(BWLevel* level, float fadeDuration,
                                                          float clearColorDelay, bool carryRing) {
    if (level == nullptr || level->_rooms.empty()) {
        return nullptr;
    }
    bool hadRing = false;
    // The running scene may be of another kind, in which case the cast gives null and there is no
    // ring to carry.
    auto* running = dynamic_cast<ZUGameScenePlay*>(engine::Director::instance().getRunningScene());
    if (running != nullptr) {
        running->pause();
        // Read now, while the old scene is still the running one.
        hadRing = running->_player != nullptr && running->_player->_hasRing;
    }
    ZUGameScenePlay* scene = sceneWithRoom(level->_rooms.at(0));
    if (scene == nullptr) {
        return nullptr;
    }
    // The ring passes on only if the caller asks for it and the old player had it; otherwise the
    // new player's own flag is left alone.
    if (carryRing && hadRing && scene->_player != nullptr) {
        scene->_player->_hasRing = true;
    }
    scene->scheduleOnce([scene](float) { scene->setClearColor(); }, clearColorDelay,
                        kSetClearColorKey);
    engine::TransitionFade* fade =
        engine::TransitionFade::create(fadeDuration, scene, engine::ColorRGB(0, 0, 0));
    engine::Director::instance().replaceScene(fade != nullptr ? static_cast<engine::Scene*>(fade)
                                                              : scene);
    return scene;
}
