/*
 * Checks that a recorded session drives the buttons again just as they were read live. The first
 * test feeds scripted input to real buttons, records each frame, passes the recording through its
 * text form and compares held and pressed states frame by frame. The second follows background and
 * foreground events, which belong to the frame that starts after them.
 */
#include "desktop/InputReplay.h"

#include <gtest/gtest.h>

#include "desktop/InputRecorder.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"

namespace {

using engine::GameButton;
using engine::GameButtons;
using engine::InputSource;
using Kind = ReplayFile::Event::Kind;

// What a game frame can read from the buttons. Both arrays matter: a quick tap shows up as pressed
// without being held.
struct ButtonState {
    bool held[GameButtons::kButtonCount];
    bool pressed[GameButtons::kButtonCount];
    bool operator==(const ButtonState& other) const {
        for (size_t i = 0; i < GameButtons::kButtonCount; ++i) {
            if (held[i] != other.held[i] || pressed[i] != other.pressed[i]) {
                return false;
            }
        }
        return true;
    }
};

ButtonState stateOf(const GameButtons& buttons) {
    ButtonState state{};
    for (size_t i = 0; i < GameButtons::kButtonCount; ++i) {
        state.held[i] = buttons.isPressed(GameButton(i));
        state.pressed[i] = buttons.wasPressedThisFrame(GameButton(i));
    }
    return state;
}

// What a player does between frames, through keys and a pad.
using Action = void (*)(GameButtons&);
// Each entry runs before one frame, so the recording has as many frames as this table has entries.
// The idle ones at both ends check that nothing is pressed early or left over.
const Action kSession[] = {
    [](GameButtons&) {},
    [](GameButtons& b) { b.press(GameButton::Right, InputSource::Keyboard, 1); },
    [](GameButtons& b) { b.press(GameButton::Right, InputSource::Controller, 2); },
    [](GameButtons& b) {
        b.press(GameButton::Jump, InputSource::Keyboard, 3);
        // Right is also down on the controller since the step before, so this lets go of one of
        // its two sources.
        b.release(GameButton::Right, InputSource::Keyboard, 1);
    },
    [](GameButtons& b) {  // a tap shorter than a frame
        b.press(GameButton::Punch, InputSource::Keyboard, 4);
        b.release(GameButton::Punch, InputSource::Keyboard, 4);
    },
    [](GameButtons& b) {  // let go and pressed again before the frame
        // Jump is held on both this frame and the last, so held states alone would not reveal the
        // new press.
        b.release(GameButton::Jump, InputSource::Keyboard, 3);
        b.press(GameButton::Jump, InputSource::Keyboard, 3);
    },
    [](GameButtons& b) { b.releaseAll(); },
    [](GameButtons&) {},
};

TEST(InputReplayTest, PlaysBackTheButtonsEachRecordedFrameRead) {
    GameButtons live;
    InputRecorder recorder{ReplayFile{}};
    std::vector<ButtonState> seen;
    for (Action action : kSession) {
        action(live);
        // Recording and snapshot both come after the input and before endFrame, so they see the
        // same presses.
        recorder.frameStarting(live);
        seen.push_back(stateOf(live));
        live.endFrame();
    }

    // Through the text, as a replay test reads it.
    std::string error;
    std::optional<ReplayFile> file = ReplayFile::parse(recorder.file().toText(), error);
    ASSERT_TRUE(file) << error;
    GameButtons replayed;
    engine::EventDispatcher dispatcher;
    InputReplay replay(*file, replayed, dispatcher, nullptr);
    ASSERT_EQ(replay.frameCount(), seen.size());
    for (size_t i = 0; i < seen.size(); ++i) {
        replay.applyFrame(i);
        EXPECT_EQ(stateOf(replayed), seen[i]) << "frame " << i << "\n" << file->toText();
        // Closes the frame as the live loop did, so presses don't run on into the next comparison.
        replayed.endFrame();
    }
}

TEST(InputReplayTest, KeepsEventsWithTheFrameTheyCameBeforeAndReportsActivity) {
    InputRecorder recorder{ReplayFile{}};
    GameButtons buttons;
    recorder.frameStarting(buttons);
    recorder.background();
    recorder.foreground();
    recorder.frameStarting(buttons);
    recorder.touch(Kind::Began, 1, 2, 3);  // after the last frame: never consumed

    // Two frames were started, so there are two; the late touch does not add a third.
    ASSERT_EQ(recorder.file().frames.size(), 2u);
    EXPECT_TRUE(recorder.file().frames[0].events.empty());
    std::vector<bool> activity;
    engine::EventDispatcher dispatcher;
    InputReplay replay(recorder.file(), buttons, dispatcher,
                       [&](bool active) { activity.push_back(active); });
    replay.applyFrame(0);
    EXPECT_TRUE(activity.empty());
    replay.applyFrame(1);
    // Both events arrived between the two frames, so they are reported with frame 1, in the order
    // they happened.
    EXPECT_EQ(activity, (std::vector<bool>{false, true}));
}

}  // namespace
