#pragma once

#include <functional>
#include <string>

namespace engine {

// What the player did with the review prompt. Any call-back may be left empty.
struct ReviewPromptListener {
    std::function<void()> onRate;
    std::function<void()> onDisplayed;
    std::function<void()> onDeclined;
    std::function<void()> onRemindLater;
};

// Asks the player to rate the game. A shown prompt reports `onDisplayed`, then one of the
// player's answers.
class ReviewPrompt {
public:
    virtual ~ReviewPrompt() = default;

    // Replaces any earlier listener.
    virtual void setListener(ReviewPromptListener listener) = 0;
    virtual void setMessage(const std::string& message) = 0;
    // `force` shows it even when the platform would hold it back.
    virtual void show(bool force) = 0;
};

}  // namespace engine
