#pragma once

#include <vector>

#include "desktop/ReplayFile.h"

namespace engine {
class GameButtons;
}

// Collects what the game consumes while it runs: events as they are dispatched, and just
// before each game step the buttons as the step will read them.
class InputRecorder {
public:
    // `header` gives the level, design size and starting settings; its frames are dropped.
    // The bounds are a replay's unless a test asks for smaller ones.
    explicit InputRecorder(ReplayFile header, size_t maxFrames = ReplayFile::kMaxFrames,
                           size_t maxBytes = ReplayFile::kMaxFileBytes);

    void touch(ReplayFile::Event::Kind phase, int id, float x, float y);
    void background();
    void foreground();
    // Call right before each game step; the events so far belong to this frame.
    void frameStarting(const engine::GameButtons& buttons);

    const ReplayFile& file() const { return _file; }
    // Whether one more frame could take the recording past what a replay may hold (its frames,
    // or its bytes counted at the longest each line can be): the run ends there, so the file
    // written plays back.
    bool isFull() const;

    // The longest text of a frame line ("1234567 L*R*U*D*J*P*S*M*") and of an event line.
    static constexpr size_t kMaxFrameLineBytes = 26;
    static constexpr size_t kMaxEventLineBytes = 72;
    // The header's share of the file, settings included, is counted as it is written.
    static size_t headerBytes(const ReplayFile& header);

private:
    ReplayFile _file;
    std::vector<ReplayFile::Event> _pending;
    size_t _maxFrames;
    size_t _byteBound;
    size_t _maxBytes = 0;  // the text so far, every line counted at its longest
};
