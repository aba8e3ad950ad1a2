/*
 * Records button presses and touches frame by frame, plays them back and checks that a game would
 * read the same input. InputRecorder gathers what happens between frames and closes a frame at
 * each frameStarting(); the resulting ReplayFile goes through its text form and InputReplay
 * applies it one frame at a time. On both sides the buttons are read after the frame's input is in
 * and before endFrame(). The last test fills recorders up to their limits and checks that the
 * reader still accepts the text.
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

// What a frame can read of the buttons. The arrays are compared element by element, because == on
// two built-in arrays would not compare their contents.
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

// Call this before endFrame(), while the presses of the current frame can still be read.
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
// One action comes before each frame, and the buttons carry over from one to the next. Right is
// held from the keyboard and the pad at once, and then only the keyboard lets go.
const Action kSession[] = {
    [](GameButtons&) {},
    [](GameButtons& b) { b.press(GameButton::Right, InputSource::Keyboard, 1); },
    [](GameButtons& b) { b.press(GameButton::Right, InputSource::Controller, 2); },
    [](GameButtons& b) {
        b.press(GameButton::Jump, InputSource::Keyboard, 3);
        b.release(GameButton::Right, InputSource::Keyboard, 1);
    },
    [](GameButtons& b) {  // a tap shorter than a frame
        // Both calls come before the frame is read, so comparing what is held would not be enough
        // to notice a lost tap.
        b.press(GameButton::Punch, InputSource::Keyboard, 4);
        b.release(GameButton::Punch, InputSource::Keyboard, 4);
    },
    [](GameButtons& b) {  // let go and pressed again before the frame
        // Jump is held before and after, so only the pressed flag can tell this frame from one in
        // which nothing happened.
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
        // The recorder must see the buttons in the same state as stateOf() does, so it runs after
        // the action and before endFrame().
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
    // This session holds button input only, so no activity callback is given.
    InputReplay replay(*file, replayed, dispatcher, nullptr);
    ASSERT_EQ(replay.frameCount(), seen.size());
    // Frames are applied in order from 0, with endFrame() after each, just as the live loop ran
    // them.
    for (size_t i = 0; i < seen.size(); ++i) {
        replay.applyFrame(i);
        EXPECT_EQ(stateOf(replayed), seen[i]) << "frame " << i << "\n" << file->toText();
        replayed.endFrame();
    }
}

TEST(InputReplayTest, KeepsEventsWithTheFrameTheyCameBeforeAndReportsActivity) {
    InputRecorder recorder{ReplayFile{}};
    GameButtons buttons;
    recorder.frameStarting(buttons);
    // These two calls fall between the first and second frameStarting(), so they belong to the
    // frame with index 1. Frame 0 stays empty.
    recorder.background();
    recorder.foreground();
    recorder.frameStarting(buttons);
    recorder.touch(Kind::Began, 1, 2, 3);  // after the last frame: never consumed

    ASSERT_EQ(recorder.file().frames.size(), 2u);
    EXPECT_TRUE(recorder.file().frames[0].events.empty());
    std::vector<bool> activity;
    engine::EventDispatcher dispatcher;
    InputReplay replay(recorder.file(), buttons, dispatcher,
                       [&](bool active) { activity.push_back(active); });
    replay.applyFrame(0);
    EXPECT_TRUE(activity.empty());
    replay.applyFrame(1);
    // Going to the background reports false and coming back reports true, in the order recorded.
    EXPECT_EQ(activity, (std::vector<bool>{false, true}));
}

}  // namespace

// A recording stops growing where the replay reader's bounds would refuse it: whatever was
// recorded until the recorder says it is full reads back, line for line.
TEST(InputRecorderTest, IsFullBeforeItsTextWouldPassTheReadersBounds) {
    ReplayFile header;
    // A setting in the header takes up bytes of the text as well, so the byte limit has to allow
    // for it.
    header.settings.emplace_back("AppVersion", "QKK");
    // Each case lets a different limit be reached first: 50 frames with ample bytes, then 2000
    // bytes of button changes, then 4000 bytes with three touches a frame.
    struct Case {
        const char* name;
        size_t maxFrames;
        size_t maxBytes;
        int touchesPerFrame;
    } const cases[] = {
        {"frames", 50, 1 << 20, 0},
        {"bytes of frame lines", 1000000, 2000, 0},
        {"bytes of touches", 1000000, 4000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputRecorder recorder(header, c.maxFrames, c.maxBytes);
        GameButtons buttons;
        size_t frames = 0;
        // isFull() is asked only between frames. While it says no, one more whole frame with its
        // touches must still fit.
        while (!recorder.isFull()) {
            ASSERT_LT(frames, size_t(100000)) << "never full";
            // Every frame different from the one before, each line at its longest.
            for (int i = 0; i < c.touchesPerFrame; ++i) {
                recorder.touch(Kind::Cancelled, 2147483647, -1.17549435e-38f, 3.40282347e+38f);
            }
            const bool odd = frames % 2 == 1;
            // Even frames press all buttons and odd frames release them, so no frame repeats the
            // state of the one before.
            for (size_t b = 0; b < GameButtons::kButtonCount; ++b) {
                const auto button = static_cast<GameButton>(b);
                odd ? buttons.release(button, InputSource::Keyboard)
                    : buttons.press(button, InputSource::Keyboard);
            }
            recorder.frameStarting(buttons);
            buttons.endFrame();
            ++frames;
        }
        const std::string text = recorder.file().toText();
        EXPECT_LE(text.size(), c.maxBytes);
        EXPECT_LE(recorder.file().frames.size(), c.maxFrames);
        std::string error;
        const std::optional<ReplayFile> read = ReplayFile::parse(text, error);
        ASSERT_TRUE(read) << error;
        // The reader must return as many frames as the loop recorded: stopping within the limits
        // by dropping frames would fail here.
        EXPECT_EQ(read->frames.size(), frames);
    }
}
