#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/platform/ShareService.h"

namespace engine {

// Sharing on a desktop, which has no share sheet: the text and the link go to the clipboard,
// and a message box over the game's window says so (and where the picture was saved), with
// the buttons "Shared" and "Cancel". Only "Shared" reports a share that went through
// (kStateCompleted); anything else, closing the box included, reports kStateCancelled.
//
// Without a window (a headless run) nothing is copied or shown and the share is reported
// cancelled at once. The box is modal: `share` returns once it is answered.
class SdlShareService : public ShareService {
public:
    enum Button : int { kButtonShared = 0, kButtonCancel = 1 };

    static constexpr const char* kTitle = "Share";
    static constexpr const char* kSharedText = "Shared";
    static constexpr const char* kCancelText = "Cancel";

    // As SDL_ShowMessageBox and SDL_SetClipboardText answer: 0 on success. Tests put their
    // own in.
    using ShowBox = std::function<int(const SDL_MessageBoxData* data, int* buttonId)>;
    using CopyText = std::function<int(const char* text)>;

    // `window` is not owned and must outlive the service; null for a headless run.
    explicit SdlShareService(SDL_Window* window, ShowBox showBox = SDL_ShowMessageBox,
                             CopyText copyText = SDL_SetClipboardText);

    void setListener(Listener listener) override;
    void share(const ShareInfo& info) override;

    // What the clipboard gets, and what the box says, for a share.
    static std::string clipboardText(const ShareInfo& info);
    static std::string boxMessage(const ShareInfo& info, bool copied);

private:
    SDL_Window* _window;
    ShowBox _showBox;
    CopyText _copyText;
    Listener _listener;
};

}  // namespace engine
