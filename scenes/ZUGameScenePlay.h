#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/input/TouchListener.h"
#include "level/eZUObjectPlayerType.h"
#include "scenes/ZUCamera.h"
#include "scenes/ZUGameScene.h"
#include "scenes/eZUTransitionDirection.h"

namespace engine {
struct Touch;
}

class BWLevel;
class BWRoom;
class ZUHudLayer;
class ZUObject;
class ZUObjectPlayer;

// How a room places the player who comes in from another room (a room's
// `_positionTransitionType`).
enum class ZUEntryPosition : int {
    Slide = 0,         // at the edge crossed, walking on in while the old player walks out
    Proportional = 1,  // at the same share of the room's width, at the top
    StartCell = 2,     // at the room's start cell
};

// The playable room: a room scene with the player, the HUD and a camera that follows the
// player. Each frame it keeps the player in the window, hides and pauses what is off screen,
// delivers contacts to the objects the player touches and notices the player leaving the
// room. It also runs the room change and the death-and-restart flow
// (ZUGameScenePlay+RoomChange.cpp).
class ZUGameScenePlay : public ZUGameScene {
public:
    static constexpr int kHudZOrder = 2147483647;
    static constexpr int kPlayerZOrder = 2147483643;
    // The design window a room change lays the entering player out in.
    static constexpr float kEntryWindowWidth = 512.0f;
    static constexpr float kEntryWindowHeight = 384.0f;
    static constexpr float kRoomTransitionDuration = 0.9375f;
    static constexpr float kPlayerSlideDuration = 0.75f;
    static constexpr float kShopTransitionDuration = 0.8f;
    static constexpr float kRestartInvincibility = 3.5f;
    static constexpr float kFloatUpSpeed = 90.0f;  // points per second
    static constexpr float kMaxFloatUpDuration = 4.0f;
    static constexpr float kFloatUpFrameDelay = 0.1f;
    static constexpr float kGameOverFadeDuration = 3.75f;
    static constexpr float kGameOverClearColorDelay = 1.875f;
    static constexpr float kMusicVolume = 0.2f;
    static constexpr float kDeathMusicVolume = 0.02f;
    static constexpr float kMusicFadeStep = 0.0066f;
    static constexpr const char* kFadeDownBGMusicKey = "fadeDownBGMusic";
    static constexpr const char* kDieDelayedKey = "dieDelayed";
    static constexpr const char* kSlideInPlayerKey = "slideInPlayer";
    static constexpr const char* kSetClearColorKey = "setClearColor";
    static constexpr const char* kKeepPlayerInWindowKey = "keepPlayerInWindow";
    static constexpr const char* kMusicFolder = "res/Sounds/Music/";
    static constexpr const char* kDeathSound = "res/Sounds/PlayerDie3.wav";
    static constexpr const char* kPuzzleSound = "res/Sounds/AlertBoxOpen.wav";
    // Leaving this level to the right without a link goes nowhere.
    static constexpr const char* kNoRightExitLevel = "res/Levels/XML/level15.xml";

    using CameraSubject = ZUCamera::Subject;

    // A scene for a level's room with the player at its start cell; null on failure.
    static ZUGameScenePlay* sceneWithRoom(BWRoom* room);
    bool initWithRoom(BWRoom* room);
    bool initWithRoom(BWRoom* room, const engine::Vec2& position, bool forceCamera);
    void initCameraAndPlayer(BWRoom* room, const engine::Vec2& position,
                             const engine::Vec2& previousAnchor, bool forceCamera);
    void createPlayerOfType(int type, engine::Vec2 position);
    void updateCamera(bool force);
    // The camera step for a given subject; updateCamera feeds it the player.
    void updateCameraFor(const CameraSubject& subject, bool force);

    void setUserInteractionEnabled(bool enabled);

    // --- ZUWorld ---------------------------------------------------------------------------
    ZUWorldPlayer* player() const override;
    ZUHudInput* hudInput() const override;
    void attachObject(ZUObject* object, const engine::Vec2& cell) override;
    // Every grid object of the room, in child order, over a copy of the children (objects
    // the call-backs add are not visited); then the puzzle sound once more.
    void puzzleCompleted() override;
    void gotoNextRoom(BWRoom* room, int direction) override;
    void playerDie() override;
    void playerDieWithForce(bool force) override;
    // A door of an ordinary room leads into the shop, which is pushed over this room; the
    // controls are let go, so a key still held does not take the door again on the way back.
    void enterDoor(int doorIndex) override;
    // The HUD's shop button: the shop slides in over this room, which waits paused.
    void openShop() override;
    std::optional<engine::Vec2> coinCounterPosition() const override;
    std::optional<engine::Vec2> lifeCounterPosition() const override;

    // --- Room change, death and restart (ZUGameScenePlay+RoomChange.cpp) --------------------
    void fadeDownBGMusic();
    void dieDelayed();
    void allocateRestartScene();
    void gotoRestartScene();
    // Counts a tap during the death animation; never claims the touch.
    bool deathTapBegan(const engine::Touch& touch);
    // Where losing the last life leads: this room stops and the game-over room fades in over
    // 3.75 s through black, its clear colour set halfway.
    void gotoGameOverRoom();
    // Pauses the running room, then fades through black to a new play scene of `level`'s
    // first room, whose clear colour is set `clearColorDelay` seconds in; with `carryRing` its
    // player holds the ring if the running room's did. False when the level has no room to
    // show. The application installs it as the game state's way of changing levels.
    static bool showFirstRoomOfLevel(BWLevel* level, float fadeDuration, float clearColorDelay,
                                     bool carryRing);
    // The same, answering the new scene (null when there is none).
    static ZUGameScenePlay* presentFirstRoomOfLevel(BWLevel* level, float fadeDuration,
                                                    float clearColorDelay, bool carryRing);

    void onEntryFinished() override;
    void onExit() override;
    void update(float dt) override;

    ZUObjectPlayer* _player = nullptr;  // a child of the room layer
    ZUHudLayer* _hudLayer = nullptr;    // a child of the scene
    ZUCamera _camera;
    engine::RefPtr<ZUGameScenePlay> _restartScene;
    bool _isInTransition = false;
    engine::Vec2 _startPosition;
    bool _touchEnabled = false;
    engine::RefPtr<engine::TouchListener> _touchListener;
    unsigned int _deathTapCount = 0;
    // The room layer's children as the contact pass found them (see updateObjects).
    engine::Vector<engine::Node> _contactPass;
    bool _inContactPass = false;

protected:
    friend struct engine::Access;
    ZUGameScenePlay() = default;

private:
    CameraSubject cameraSubject() const;
    // Keeps the player's box inside the window sideways. The frame does it first, before the
    // player moves; it is done again once every update of the frame has run, so that the
    // picture never shows the hero partly beyond the window's edge (the next frame's own
    // hold would put him there anyway).
    void keepPlayerInWindow();
    // Shows and runs what is on screen, hides and pauses the rest, and delivers contacts.
    void updateObjects();
    // Step 6 of the frame: the edge the player has crossed, if any, and where it leads.
    void checkRoomExits();
    // Where the player of the room being left enters `room`, and starts its walk out.
    engine::Vec2 entryPosition(const BWRoom* room, const ZUGameScenePlay& next, int direction);
    // Carries the player's state over to the next room's player and slides it in.
    void handOverPlayer(ZUGameScenePlay& next, const BWRoom* room, int direction);
};
