#pragma once

#include "engine/scene/Scene.h"

// What follows the last level until the credits exist: "THE END" and the score on black for
// a few seconds, then the game starts over at level 1. It forgets the saved level when it is
// made, as the credits will, so the level saved and the level then played agree.
class ZUEndCardScene : public engine::Scene {
public:
    static constexpr const char* kTitle = "THE END";
    static constexpr const char* kScorePrefix = "SCORE: ";
    // Seconds the card stays once it has faded in.
    static constexpr float kShowSeconds = 4.0f;
    static constexpr float kFadeToLevelOne = 1.75f;
    static constexpr float kLevelOneClearColorDelay = 0.875f;
    static constexpr const char* kLeaveKey = "leaveEndCard";

    static ZUEndCardScene* create();

    // How the game state shows the card: the running room paused, then a fade through black
    // of `fadeDuration` seconds, the card's clear colour set `clearColorDelay` seconds in.
    // False when the card cannot be made. The application installs it.
    static bool show(float fadeDuration, float clearColorDelay);

    void onEntryFinished() override;
    // Opaque black.
    void setClearColor();
    // The saved level is forgotten again, the game state starts afresh (lives, score, prize;
    // the saved coins) and level 1's first room fades in. Runs once.
    void leave();

    bool _hasLeft = false;

protected:
    friend struct engine::Access;
    ZUEndCardScene() = default;
    bool init() override;
};
