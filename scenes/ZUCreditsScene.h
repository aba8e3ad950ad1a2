#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Scene.h"

namespace engine {
class Node;
}

// What follows the last level: a centred column of credit lines and two logos that rises
// slowly over black (0.1 points a frame, 1.0 while a finger, key or button is held), and,
// once the last item reaches the top of the window, a fade to the game-over screen. It plays
// the game-complete track and forgets the saved level, so the game starts again at level 1.
//
// Units: window points; u = window width / 512.
class ZUCreditsScene : public engine::Scene {
public:
    // One entry of the column: a text (or a picture when `picture` is set) at `scale` u, then
    // the gap below it and whether a blank line follows.
    struct Item {
        const char* text;
        bool picture;
        double scale;
        double gap;
        bool blankLine;
    };
    static constexpr float kSlowSpeed = 0.1f;
    static constexpr float kFastSpeed = 1.0f;
    static constexpr float kFadeToGameOver = 1.0f;
    static constexpr float kMusicVolume = 0.2f;
    static constexpr double kStartShareOfHeight = 1.8;  // _endY starts at H / 1.8
    static constexpr const char* kMusic = "res/Sounds/Music/GameComplete.wav";
    static constexpr const char* kLicencePicture = "res/CreativeCommonsLogo.png";
    static constexpr const char* kEngineLogo = "res/EngineLogo.png";

    // The column, top to bottom.
    static const std::vector<Item>& items();

    static ZUCreditsScene* create();
    // How the game state shows the credits after the last level: the running room paused,
    // then a fade through black of `fadeDuration` seconds, the clear colour set
    // `clearColorDelay` seconds in. False when the scene cannot be made. The application
    // installs it.
    static bool show(float fadeDuration, float clearColorDelay);

    void setUserInteractionEnabled(bool enabled);
    // Opaque black.
    void setClearColor();

    void onEnter() override;
    void update(float dt) override;

    float _scrollSpeed = kSlowSpeed;
    engine::Node* _scrollNode = nullptr;  // a child
    bool _userInteractionEnabled = false;
    engine::RefPtr<engine::TouchListener> _touchListener;
    float _endY = 0.0f;
    // Every item of the column, in order (children of _scrollNode).
    std::vector<engine::Node*> _itemNodes;
    bool _hasEnded = false;

protected:
    friend struct engine::Access;
    ZUCreditsScene() = default;
    bool init() override;

private:
    void layoutColumn();
    // A key or button held scrolls fast; letting go of the last one slows it again.
    void readKeys();
    bool _keyHeld = false;
    bool _hasEntered = false;
};
