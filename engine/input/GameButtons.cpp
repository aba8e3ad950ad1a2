/*
 * Keeps a list of holders for each button, which counts as held while its list is non-empty.
 * Pressing adds a holder and may raise the edge flag and the count; releasing only removes
 * holders, so a short tap's edge lasts until the frame ends. All callers of the shared instance
 * see the same state, and no lock guards it.
 */
#include "engine/input/GameButtons.h"

#include <algorithm>

namespace engine {

GameButtons& GameButtons::instance() {
    static GameButtons buttons;
    return buttons;
}

void GameButtons::press(GameButton button, InputSource source, int64_t code) {
    State& state = _states[index(button)];
    const Holder holder{source, code};
    if (std::find(state.holders.begin(), state.holders.end(), holder) != state.holders.end()) {
        return;
    }
    // Only the first holder makes an edge: a touch joining a held key leaves the count at 1.
    if (state.holders.empty()) {
        state.pressedThisFrame = true;
        ++state.presses;
        // Cleared here, not on release, so a swallowed tap stays swallowed after it is let go.
        state.swallowed = false;
    }
    state.holders.push_back(holder);
}

void GameButtons::release(GameButton button, InputSource source, int64_t code) {
    std::erase(_states[index(button)].holders, Holder{source, code});
}

void GameButtons::releaseSource(InputSource source) {
    for (State& state : _states) {
        std::erase_if(state.holders, [source](const Holder& h) { return h.source == source; });
    }
}

void GameButtons::releaseCodes(InputSource source, int64_t first, int64_t last) {
    for (State& state : _states) {
        std::erase_if(state.holders, [&](const Holder& h) {
            return h.source == source && h.code >= first && h.code <= last;
        });
    }
}

void GameButtons::releaseAll() {
    for (State& state : _states) {
        state.holders.clear();
    }
}

bool GameButtons::isPressed(GameButton button) const {
    return !_states[index(button)].holders.empty();
}

bool GameButtons::wasPressedThisFrame(GameButton button) const {
    return _states[index(button)].pressedThisFrame;
}

uint32_t GameButtons::pressCount(GameButton button) const {
    return _states[index(button)].presses;
}

void GameButtons::endFrame() {
    for (State& state : _states) {
        state.pressedThisFrame = false;
    }
}

void GameButtons::reset() {
    for (State& state : _states) {
        // Press counts restart at zero too, so counts remembered from before no longer compare.
        state = State{};
    }
    _openDialogs = 0;
}

void GameButtons::swallowHeldPresses() {
    for (State& state : _states) {
        // The flag catches a tap already let go, whose holder list is empty.
        if (!state.holders.empty() || state.pressedThisFrame) {
            state.swallowed = true;
        }
    }
}

bool GameButtons::isSwallowed(GameButton button) const {
    return _states[index(button)].swallowed;
}

}  // namespace engine
