#include "engine/null/NullReviewPrompt.h"

namespace engine {

void NullReviewPrompt::show(bool force) {
    ++_showCount;
    _lastForce = force;
    // A copy, so call-backs that replace the listener do not pull it out from under us.
    const ReviewPromptListener listener = _listener;
    if (listener.onDisplayed) {
        listener.onDisplayed();
    }
    const std::function<void()>* answer = nullptr;
    switch (_answer) {
        case ReviewPromptAnswer::declined:
            answer = &listener.onDeclined;
            break;
        case ReviewPromptAnswer::rate:
            answer = &listener.onRate;
            break;
        case ReviewPromptAnswer::remindLater:
            answer = &listener.onRemindLater;
            break;
    }
    if (answer != nullptr && *answer) {
        (*answer)();
    }
}

}  // namespace engine
