/*
 * Offers a share by clipboard and modal box, then turns the answer into a single listener call.
 * The copy comes before the box, because the box's wording depends on whether the copy worked; a
 * failed copy still shows the box, with the text in it to read. Each path through share ends at
 * the listener, if one is set.
 */
#include "engine/sdl/SdlShareService.h"

#include <utility>

namespace engine {

SdlShareService::SdlShareService(SDL_Window* window, ShowBox showBox, CopyText copyText)
    : _window(window), _showBox(std::move(showBox)), _copyText(std::move(copyText)) {}

void SdlShareService::setListener(Listener listener) {
    _listener = std::move(listener);
}

std::string SdlShareService::clipboardText(const ShareInfo& info) {
    return info.link.empty() ? info.text : info.text + " " + info.link;
}

std::string SdlShareService::boxMessage(const ShareInfo& info, bool copied) {
    std::string message = copied ? "The text and the link are on the clipboard:\n\n"
                                 : "The clipboard could not take the text; here it is:\n\n";
    message += clipboardText(info);
    if (!info.imagePath.empty()) {
        message += "\n\nThe picture is saved as " + info.imagePath;
    }
    message += "\n\nPaste them wherever you share, then say whether you did.";
    return message;
}

void SdlShareService::share(const ShareInfo& info) {
    int state = kStateCancelled;
    if (_window != nullptr && _showBox) {
        const bool copied = _copyText && _copyText(clipboardText(info).c_str()) == 0;
        const std::string message = boxMessage(info, copied);
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kButtonShared, kSharedText},
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kButtonCancel, kCancelText},
        };
        // The inner brackets build a std::string first, as two C strings cannot be added. A title
        // of "Level 3" gives "Share Level 3".
        const std::string title = info.title.empty() ? kTitle : kTitle + (" " + info.title);
        const SDL_MessageBoxData data = {
            SDL_MESSAGEBOX_INFORMATION | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
            _window,
            title.c_str(),
            message.c_str(),
            int(SDL_arraysize(buttons)),
            buttons,
            nullptr,
        };
        // Starts at −1 because 0 is kButtonShared: an id left unset must not read as a completed
        // share.
        int id = -1;
        if (_showBox(&data, &id) == 0 && id == kButtonShared) {
            state = kStateCompleted;
        }
    }
    // A copy: the listener may replace itself.
    const Listener listener = _listener;
    if (listener) {
        listener(state, state == kStateCompleted ? "shared" : "cancelled");
    }
}

}  // namespace engine
