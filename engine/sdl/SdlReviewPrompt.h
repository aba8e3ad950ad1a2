#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/platform/ReviewPrompt.h"

namespace engine {

// The review prompt of a desktop run: a message box over the game's window with the set
// message and the buttons "Rate", "Remind me later" and "No thanks", each reported to the
// listener's call-back of the same meaning after `onDisplayed`.
//
// Without a window (a headless run), or when SDL cannot show the box, the player is taken to
// have declined at once, as a run without a screen amounts to. Closing the box without a
// button counts as declining too. The box is modal: `show` returns once it is answered.
class SdlReviewPrompt : public ReviewPrompt {
public:
    // The button ids the box answers with.
    enum Button : int { kButtonRate = 0, kButtonRemindLater = 1, kButtonNoThanks = 2 };

    static constexpr const char* kTitle = "Rate Bopwick";
    static constexpr const char* kRateText = "Rate";
    static constexpr const char* kRemindLaterText = "Remind me later";
    static constexpr const char* kNoThanksText = "No thanks";

    // Shows a box as SDL_ShowMessageBox does: 0 with the chosen id in `buttonId` (−1 when
    // closed without a button), negative when the box cannot be shown. Tests put their own in.
    using ShowBox = std::function<int(const SDL_MessageBoxData* data, int* buttonId)>;

    // `window` is not owned and must outlive the prompt; null for a headless run.
    explicit SdlReviewPrompt(SDL_Window* window, ShowBox showBox = SDL_ShowMessageBox);

    void setListener(ReviewPromptListener listener) override;
    void setMessage(const std::string& message) override;
    // Shows the box whatever `force` says: a desktop has no policy that holds it back.
    void show(bool force) override;

    const std::string& message() const { return _message; }

private:
    SDL_Window* _window;
    ShowBox _showBox;
    ReviewPromptListener _listener;
    std::string _message;
};

}  // namespace engine
