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
    explicit InputRecorder(ReplayFile header);

    void touch(ReplayFile::Event::Kind phase, int id, float x, float y);
    void background();
    void foreground();
    // Call right before each game step; the events so far belong to this frame.
    void frameStarting(const engine::GameButtons& buttons);

    const ReplayFile& file() const { return _file; }

private:
    ReplayFile _file;
    std::vector<ReplayFile::Event> _pending;
};
