/*
 * Gathers events in a pending list and closes them into a frame just before the step that follows
 * them. A running upper count of the text size lets isFull answer without writing the text out.
 */
#include "desktop/InputRecorder.h"

#include <utility>

#include "engine/input/GameButtons.h"

using engine::GameButton;

InputRecorder::InputRecorder(ReplayFile header, size_t maxFrames, size_t maxBytes)
    : _file(std::move(header)), _maxFrames(maxFrames), _byteBound(maxBytes) {
    _file.frames.clear();
    _file.expected.reset();
    _maxBytes = headerBytes(_file);
}

size_t InputRecorder::headerBytes(const ReplayFile& header) {
    ReplayFile empty = header;
    empty.frames.clear();
    empty.expected.reset();
    return empty.toText().size();
}

bool InputRecorder::isFull() const {
    // The byte count may land exactly on the bound with one more frame line; only a larger sum is
    // full.
    return _file.frames.size() >= _maxFrames || _maxBytes + kMaxFrameLineBytes > _byteBound;
}

void InputRecorder::touch(ReplayFile::Event::Kind phase, int id, float x, float y) {
    _pending.push_back(ReplayFile::Event{phase, id, x, y});
    _maxBytes += kMaxEventLineBytes;
}

void InputRecorder::background() {
    _pending.push_back(ReplayFile::Event{ReplayFile::Event::Kind::Background});
    _maxBytes += kMaxEventLineBytes;
}

void InputRecorder::foreground() {
    _pending.push_back(ReplayFile::Event{ReplayFile::Event::Kind::Foreground});
    _maxBytes += kMaxEventLineBytes;
}

void InputRecorder::frameStarting(const engine::GameButtons& buttons) {
    ReplayFile::Frame frame;
    for (int i = 0; i < ReplayFile::kButtonCount; ++i) {
        const auto button = static_cast<GameButton>(i);
        if (buttons.isPressed(button)) {
            frame.held |= uint8_t(1u << i);
        }
        // Kept apart from held: pressed without held is a tap. Index 4, for example, sets the mask
        // 16 in either field.
        if (buttons.wasPressedThisFrame(button)) {
            frame.pressed |= uint8_t(1u << i);
        }
    }
    frame.events = std::move(_pending);
    // A moved-from vector has no promised contents, so it is emptied before the next frame's
    // events.
    _pending.clear();
    _file.frames.push_back(std::move(frame));
    _maxBytes += kMaxFrameLineBytes;
}
