/*
 * Turns one message box into at most one answer call-back. `show` reports `onDisplayed` first,
 * even when no box can appear, then starts from the declining answer and lets only a successfully
 * shown box replace it.
 */
#include "engine/sdl/SdlReviewPrompt.h"

#include <utility>

namespace engine {

SdlReviewPrompt::SdlReviewPrompt(SDL_Window* window, ShowBox showBox)
    : _window(window), _showBox(std::move(showBox)) {}

void SdlReviewPrompt::setListener(ReviewPromptListener listener) {
    _listener = std::move(listener);
}

void SdlReviewPrompt::setMessage(const std::string& message) {
    _message = message;
}

void SdlReviewPrompt::show(bool /*force*/) {
    // A copy, so call-backs that replace the listener do not pull it out from under us.
    const ReviewPromptListener listener = _listener;
    if (listener.onDisplayed) {
        listener.onDisplayed();
    }

    int chosen = kButtonNoThanks;
    if (_window != nullptr && _showBox) {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kButtonRate, kRateText},
            {0, kButtonRemindLater, kRemindLaterText},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonNoThanks, kNoThanksText},
        };
        const SDL_MessageBoxData data = {
            SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
            _window,
            kTitle,
            _message.c_str(),
            int(SDL_arraysize(buttons)),
            buttons,
            nullptr,
        };
        // Stays −1 if the call succeeds without writing an id; like every id but 0 and 1, that
        // ends at `onDeclined`.
        int id = -1;
        if (_showBox(&data, &id) == 0) {
            chosen = id;
        }
    }

    // Points into the local `listener`, so the answer stays valid even if `onDisplayed` set a new
    // one.
    const std::function<void()>* answer = &listener.onDeclined;
    if (chosen == kButtonRate) {
        answer = &listener.onRate;
    } else if (chosen == kButtonRemindLater) {
        answer = &listener.onRemindLater;
    }
    // An unset call-back is skipped, since calling an empty std::function throws.
    if (*answer) {
        (*answer)();
    }
}

}  // namespace engine
