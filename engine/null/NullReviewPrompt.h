#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "engine/platform/ReviewPrompt.h"

namespace engine {

// The player's answer a headless prompt gives after reporting itself displayed.
enum class ReviewPromptAnswer { declined, rate, remindLater };

// No dialog: each show reports displayed and then the set answer (declined by default) at
// once, which is what a run without a screen amounts to.
class NullReviewPrompt : public ReviewPrompt {
public:
    void setListener(ReviewPromptListener listener) override { _listener = std::move(listener); }
    void setMessage(const std::string& message) override { _message = message; }
    void show(bool force) override;

    void setAnswer(ReviewPromptAnswer answer) { _answer = answer; }

    const std::string& message() const { return _message; }
    size_t showCount() const { return _showCount; }
    bool lastForce() const { return _lastForce; }

private:
    ReviewPromptListener _listener;
    ReviewPromptAnswer _answer = ReviewPromptAnswer::declined;
    std::string _message;
    size_t _showCount = 0;
    bool _lastForce = false;
};

}  // namespace engine
