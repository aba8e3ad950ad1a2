#pragma once

#include <functional>
#include <map>

#include "desktop/ReplayFile.h"
#include "engine/input/Touch.h"

namespace engine {
class EventDispatcher;
class GameButtons;
}  // namespace engine

// Plays a replay file's input back into the game, one frame at a time: the frame's events
// go out as they did when recorded (touches through the dispatcher, rebuilt with their
// previous and start locations the way the desktop input makes them), then the buttons are
// set, under their own source, to what the recorded step read.
class InputReplay {
public:
    // Called for the background and foreground events.
    using ActivityCallback = std::function<void(bool active)>;

    InputReplay(const ReplayFile& file, engine::GameButtons& buttons,
                engine::EventDispatcher& dispatcher, ActivityCallback activity);

    size_t frameCount() const { return _file.frames.size(); }
    // Call right before game step `frame`, frames in order from 0.
    void applyFrame(size_t frame);

private:
    void dispatch(const ReplayFile::Event& event);
    void setButtons(const ReplayFile::Frame& frame);

    const ReplayFile& _file;
    engine::GameButtons& _buttons;
    engine::EventDispatcher& _dispatcher;
    ActivityCallback _activity;
    std::map<int, engine::Touch> _touches;  // by id, from began to ended
};
