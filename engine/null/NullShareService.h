#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/ShareService.h"

namespace engine {

// Shares nowhere: keeps what it was asked to share. It answers nothing unless a test sets an
// answer, which then reaches the listener during every share call.
class NullShareService : public ShareService {
public:
    void setListener(Listener listener) override { _listener = std::move(listener); }
    void share(const ShareInfo& info) override;

    // Every later share answers `state` and `message` at once.
    void answerWith(int state, std::string message = {});
    void answerNothing() { _answer.reset(); }
    // Sends a result to the listener now, as a late answer from the platform would.
    void notify(int state, const std::string& message = {});

    bool hasListener() const { return static_cast<bool>(_listener); }
    const std::vector<ShareInfo>& shared() const { return _shared; }
    std::optional<ShareInfo> lastShared() const;

private:
    struct Answer {
        int state;
        std::string message;
    };

    Listener _listener;
    std::optional<Answer> _answer;
    std::vector<ShareInfo> _shared;
};

}  // namespace engine
