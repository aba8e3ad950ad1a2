#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/ReviewPrompt.h"
#include "level/eZUObjectPlayerType.h"
#include "scenes/ZUGameScene.h"
#include "scenes/eZUTransitionDirection.h"

namespace engine {
struct Touch;
}

class BWRoom;
class ZUHudLayer;
class ZUObject;
class ZUObjectPlayer;

// The playable room: a room scene with the player, the HUD and a camera that follows the
// player. Each frame it keeps the player in the window, hides and pauses what is off screen,
// delivers contacts to the objects the player touches and notices the player leaving the
// room. It also runs the room change and the death-and-restart flow.
class ZUGameScenePlay : public ZUGameScene {
public:
    static constexpr int kHudZOrder = 2147483647;
    static constexpr int kPlayerZOrder = 2147483643;
    static constexpr float kMaxLookDownOffset = 64.0f;
    static constexpr float kDuckingCameraDrop = 4.4f;
    static constexpr float kRoomTransitionDuration = 0.9375f;
    static constexpr float kPlayerSlideDuration = 0.75f;
    static constexpr float kRestartInvincibility = 3.5f;
    static constexpr float kFloatUpSpeed = 90.0f;  // points per second
    static constexpr float kMaxFloatUpDuration = 4.0f;
    static constexpr float kFloatUpFrameDelay = 0.1f;
    static constexpr float kGameOverFadeDuration = 3.75f;
    static constexpr float kGameOverClearColorDelay = 1.875f;
    static constexpr float kMusicVolume = 0.2f;
    static constexpr float kDeathMusicVolume = 0.02f;
    static constexpr float kMusicFadeStep = 0.0066f;
    static constexpr int kRateReward = 50;
    static constexpr const char* kFadeDownBGMusicKey = "fadeDownBGMusic";
    static constexpr const char* kDieDelayedKey = "dieDelayed";
    static constexpr const char* kSlideInPlayerKey = "slideInPlayer";
    static constexpr const char* kMusicFolder = "res/Sounds/Music/";
    static constexpr const char* kDeathSound = "res/Sounds/PlayerDie3.wav";
    static constexpr const char* kPuzzleSound = "res/Sounds/AlertBoxOpen.wav";
    static constexpr const char* kReviewMessage =
        "Take a moment to rate it on Google Play AND RECEIVE 50 FREE COINS! Thanks for your "
        "support!";
    // Leaving this level to the right without a link goes nowhere.
    static constexpr const char* kNoRightExitLevel = "res/Levels/XML/level15.xml";

    // What the camera reads of the player each update.
    struct CameraSubject {
        engine::Vec2 position;
        bool isDucking = false;
        bool isForcedDucking = false;
        bool isInWater = false;
        bool sidewaysPressed = false;  // the HUD's left or right
        eZUObjectPlayerType playerType = kZUObjectPlayerTypeStandard;
    };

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

    void attachObject(ZUObject* object, const engine::Vec2& cell) override;
    void puzzleCompleted();
    void setUserInteractionEnabled(bool enabled);

    // The part of an object's box that counts as touching the player.
    static engine::Rect contactBoxForObject(const ZUObject* object);

    // --- Room change, death and restart ----------------------------------------------------
    void gotoNextRoom(BWRoom* room, int direction);
    void fadeDownBGMusic();
    void playerDie() override;
    void playerDieWithForce(bool force) override;
    void dieDelayed();
    void allocateRestartScene();
    void gotoRestartScene();
    // Counts a tap during the death animation; never claims the touch.
    bool deathTapBegan(const engine::Touch& touch);
    // Where losing the last life leads. Until the game-over room exists: the current level
    // from its first room, read afresh, after the game state is reset.
    void gotoGameOverRoom();

    // --- Review prompt ---------------------------------------------------------------------
    // The prompt's four call-backs, in the service's order. They touch only the game state,
    // so the prompt may answer after this scene has gone.
    static void reviewPromptUserChoseToRate();
    static void reviewPromptDisplayed();
    static void reviewPromptUserDeclined();
    static void reviewPromptUserRemindLater();
    static engine::ReviewPromptListener reviewPromptListener();

    void onEntryFinished() override;
    void onExit() override;
    void update(float dt) override;

    ZUObjectPlayer* _player = nullptr;  // a child of the room layer
    ZUHudLayer* _hudLayer = nullptr;    // a child of the scene
    engine::Rect _cameraBounds;
    engine::RefPtr<ZUGameScenePlay> _restartScene;
    engine::Vec2 _cameraAnchor;
    float _pendingCameraAnchorX = 0.0f;  // −1: none
    bool _isInTransition = false;
    engine::Vec2 _startPosition;
    float _lookDownOffset = 0.0f;
    bool _touchEnabled = false;
    engine::RefPtr<engine::TouchListener> _touchListener;
    unsigned int _deathTapCount = 0;

protected:
    ZUGameScenePlay() = default;

private:
    CameraSubject cameraSubject() const;
    // Step 6 of the frame: the edge the player has crossed, if any, and where it leads.
    void checkRoomExits();
    engine::Vec2 entryPositionFor(const BWRoom* room, int direction) const;
};
