#pragma once

#include <memory>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/Button.h"
#include "engine/input/TouchListener.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScenePlay.h"

namespace engine {
class Node;
struct Touch;
}  // namespace engine

class ZUBMFont;

// Where the last life leads. It shows "GAME OVER", the score and a share button. On level 1
// it is a still screen where a tap starts the game again; from level 2 on it is a small room
// with two doors: "RETURN" continues the lost level for coins, "START OVER" goes back to
// level 1. Either way the game goes on from a fresh game state with the coins kept.
//
// Units: the labels and the button sit in window points (a = window width / 512), the room
// in room-layer points.
class ZUGameOverScene : public ZUGameScenePlay {
public:
    static constexpr int kStartOverTag = 2327094;
    static constexpr int kReturnTag = 74856;
    static constexpr int kReturnNotEnoughTag = 1454692;
    static constexpr int kShareButtonTag = 1;
    static constexpr int kShareReward = 25;
    static constexpr int kAlertZOrder = 2147483647;
    static constexpr int kBehindRoomZOrder = -1;
    static constexpr float kReturnFadeDuration = 1.75f;
    static constexpr float kReturnClearColorDelay = 0.875f;
    static constexpr float kMusicVolume = 0.2f;
    static constexpr const char* kMusic = "res/Sounds/Music/GameOver.wav";
    static constexpr const char* kShareButtonPicture = "res/Twitter_Logo_64.png";
    static constexpr const char* kPromoPicture = "res/social_promo_image.png";
    static constexpr const char* kPromoFileName = "social_promo_image.png";
    static constexpr const char* kStoreLink = "https://bopwick.example/play";
    static constexpr const char* kShareTitle = "Bopwick";
    static constexpr const char* kShareTextFormat =
        "Try to beat my score on Bopwick: %dpts !! #indiegame #indiedev #gamedev";
    static constexpr const char* kTitleText = "GAME OVER";
    static constexpr const char* kScorePrefix = "SCORE: ";
    static constexpr const char* kShareForCoinsText = "share for 25 free coins!";
    static constexpr const char* kShareText = "share";
    static constexpr const char* kReturnText = "RETURN";
    static constexpr const char* kStartOverText = "START OVER";
    static constexpr const char* kReturnTitle = "Return?";
    static constexpr const char* kNotEnoughFormat =
        "You can return to Level%d for %d coins but you don't have enough!";
    static constexpr const char* kEnoughFormat =
        "You have %d Coins. Exchange %d Coins to return to Level %d?";
    static constexpr const char* kStartOverTitle = "Start Over";
    static constexpr const char* kStartOverMessage =
        "Are you sure you want to start again at level 1?";

    static ZUGameOverScene* create();
    // The room the scene plays in from level 2 on: floor, ledges, clouds and the two doors.
    static BWRoom* createGameOverRoom();
    // The level number "CurrentLevel" names, a name other than "level1" to "level16" being
    // level 1.
    static int storedLevelNumber();
    // What continuing level `level` costs.
    static int returnPrice(int level) { return 10 * level - 10; }

    void returnToPreviousLevel();
    void startOver();
    void alertViewCallback(engine::Node* node, int buttonIndex);
    // Music off, one more game over, saved; a fresh game state; the level "CurrentLevel"
    // names fades in from its first room.
    void returnToGame();
    void share(engine::Button* sender, engine::ButtonEvent eventType);
    // The share service's answer: state 3 (a share that went through) gives the reward, once
    // per installation.
    void shareResult(int state);
    void setUserInteractionEnabled(bool enabled);
    // Whether this is the still screen of level 1 (no room, no player, no HUD).
    bool isStillScreen() const { return _room == nullptr; }

    // --- ZUWorld ---------------------------------------------------------------------------
    bool isGameOverRoom() const override { return true; }
    // The return door asks to continue for coins; the other one asks to start over.
    void enterDoor(int doorIndex) override;
    void openShop() override {}

    void onEnter() override;
    void onEntryFinished() override;
    void onExit() override;

    bool _isAlertOpen = false;
    bool _tapEnabled = false;
    engine::RefPtr<engine::TouchListener> _tapListener;
    bool _acceptsTapToRestart = false;
    engine::RefPtr<BWRoom> _gameOverRoom;
    ZUBMFont* _titleLabel = nullptr;  // children
    ZUBMFont* _scoreLabel = nullptr;
    ZUBMFont* _shareLabel = nullptr;
    ZUBMFont* _returnLabel = nullptr;
    ZUBMFont* _startOverLabel = nullptr;
    engine::Button* _shareButton = nullptr;

protected:
    friend struct engine::Access;
    ZUGameOverScene() = default;
    bool init() override;

private:
    bool onTapBegan(const engine::Touch& touch);
    // On the level-1 screen a key counts as a tap.
    void readKeys();
    // An alert box over the scene, answered through alertViewCallback.
    void openAlert(const std::string& title, const std::string& message, const std::string& button1,
                   const std::string& button2, int tag);
    bool _hasEntered = false;
    bool _hasReturned = false;
    // Lives as long as the scene: a share answered after it has gone finds it expired.
    std::shared_ptr<int> _shareAnswerToken = std::make_shared<int>(0);
};
