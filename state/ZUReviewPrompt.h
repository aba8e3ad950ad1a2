#pragma once

#include <array>

#include "engine/platform/ReviewPrompt.h"

// The request to rate the game, shown when a room starts after the 10th, 100th and 200th
// game over, with a coin reward for rating. Its call-backs touch only the game state, so the
// prompt may answer after the scene that showed it has gone.
class ZUReviewPrompt {
public:
    static constexpr int kRateReward = 50;
    static constexpr std::array<int, 3> kGameOverMarks{10, 100, 200};
    static constexpr const char* kReviewMessage =
        "Take a moment to rate it on Google Play AND RECEIVE 50 FREE COINS! Thanks for your "
        "support!";

    // Shows the prompt when the game-over count stands at a mark, and counts past the mark so
    // that it comes once at each.
    static void showIfDue();

    // The four call-backs, in the service's order.
    static void reviewPromptUserChoseToRate();
    static void reviewPromptDisplayed();
    static void reviewPromptUserDeclined();
    static void reviewPromptUserRemindLater();
    static engine::ReviewPromptListener reviewPromptListener();
};
