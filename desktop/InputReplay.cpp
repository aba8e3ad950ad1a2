/*
 * Feeds recorded input back into the game: applyFrame() dispatches a frame's touches and
 * background changes in their stored order, then sets the buttons. _touches carries each finger's
 * last state from frame to frame, because an event holds only its new position. The caller must
 * apply a frame before stepping the game.
 */
#include "desktop/InputReplay.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"

using engine::GameButton;
using engine::InputSource;
using engine::Touch;
using engine::Vec2;
using Kind = ReplayFile::Event::Kind;

InputReplay::InputReplay(const ReplayFile& file, engine::GameButtons& buttons,
                         engine::EventDispatcher& dispatcher, ActivityCallback activity)
    : _file(file), _buttons(buttons), _dispatcher(dispatcher), _activity(std::move(activity)) {}

void InputReplay::applyFrame(size_t frame) {
    // at() throws for a frame past the end rather than reading beyond the recording.
    const ReplayFile::Frame& input = _file.frames.at(frame);
    for (const ReplayFile::Event& event : input.events) {
        dispatch(event);
    }
    setButtons(input);
}

void InputReplay::dispatch(const ReplayFile::Event& event) {
    const Vec2 location(event.x, event.y);
    switch (event.kind) {
        case Kind::Background:
        case Kind::Foreground:
            if (_activity) {
                _activity(event.kind == Kind::Foreground);
            }
            return;
        case Kind::Began: {
            Touch touch;
            touch.id = event.touchId;
            touch.location = touch.previousLocation = touch.startLocation = location;
            _touches[touch.id] = touch;
            _dispatcher.dispatchTouchesBegan({touch});
            return;
        }
        case Kind::Moved: {
            // An id with no earlier Began gets a default touch here instead of failing.
            Touch& touch = _touches[event.touchId];
            touch.id = event.touchId;
            // Saved before being overwritten, so a move from x 10 to x 15 shows as 5.
            touch.previousLocation = touch.location;
            touch.location = location;
            const Touch copy = touch;
            _dispatcher.dispatchTouchesMoved({copy});
            return;
        }
        case Kind::Ended: {
            Touch touch = _touches[event.touchId];
            touch.id = event.touchId;
            touch.previousLocation = touch.location;
            touch.location = location;
            // Forgotten before dispatching, so the id is free for a new touch; the handlers get
            // the local copy.
            _touches.erase(event.touchId);
            _dispatcher.dispatchTouchesEnded({touch});
            return;
        }
        case Kind::Cancelled: {
            // Cancelling sends the touch as it last was.
            Touch touch = _touches[event.touchId];
            touch.id = event.touchId;
            // Unlike an ended touch, previousLocation keeps the value from the last move.
            touch.location = location;
            _touches.erase(event.touchId);
            _dispatcher.dispatchTouchesCancelled({touch});
            return;
        }
    }
}

void InputReplay::setButtons(const ReplayFile::Frame& frame) {
    for (int i = 0; i < ReplayFile::kButtonCount; ++i) {
        const auto button = static_cast<GameButton>(i);
        const uint8_t bit = uint8_t(1u << i);
        const bool held = frame.held & bit;
        // Pressed without held is a tap that was over before the step: the button is released,
        // pressed, then released again below, which still registers the press.
        if (frame.pressed & bit) {
            // Let go first, so pressing again counts as a press even when held before.
            _buttons.release(button, InputSource::Replay);
            _buttons.press(button, InputSource::Replay);
        }
        if (held) {
            _buttons.press(button, InputSource::Replay);
        } else {
            _buttons.release(button, InputSource::Replay);
        }
    }
}
