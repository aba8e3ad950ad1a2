#include "engine/null/NullShareService.h"

#include <utility>

namespace engine {

void NullShareService::share(const ShareInfo& info) {
    _shared.push_back(info);
    if (_answer) {
        // Copied: the listener may change the answer while it runs.
        const Answer answer = *_answer;
        notify(answer.state, answer.message);
    }
}

void NullShareService::answerWith(int state, std::string message) {
    _answer = Answer{state, std::move(message)};
}

void NullShareService::notify(int state, const std::string& message) {
    if (!_listener) {
        return;
    }
    // A copy keeps the call-back alive if it replaces the listener.
    const Listener listener = _listener;
    listener(state, message);
}

std::optional<ShareInfo> NullShareService::lastShared() const {
    if (_shared.empty()) {
        return std::nullopt;
    }
    return _shared.back();
}

}  // namespace engine
