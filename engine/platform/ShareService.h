#pragma once

#include <functional>
#include <string>

namespace engine {

// What to post. `platform` names the share target (the game passes its button's tag); the
// link and every other outside address come from the game, never from the engine.
struct ShareInfo {
    std::string text;
    std::string title;
    std::string imagePath;  // empty for none
    std::string link;
    int platform = 0;
    bool showDialog = true;
};

// Posting to social networks. The result arrives later through the listener.
class ShareService {
public:
    // The listener's state when the post went through, and when it did not.
    static constexpr int kStateCompleted = 3;
    static constexpr int kStateCancelled = 0;

    using Listener = std::function<void(int state, const std::string& message)>;

    virtual ~ShareService() = default;

    // Replaces any earlier listener; an empty function removes it.
    virtual void setListener(Listener listener) = 0;
    virtual void share(const ShareInfo& info) = 0;
};

}  // namespace engine
