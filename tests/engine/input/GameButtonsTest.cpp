#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/GameButtons.h"

using engine::GameButton;
using engine::GameButtons;
using engine::InputSource;

namespace {

// One call on the button under test. heldAfter is what isPressed must return straight after it, so
// a wrong answer is caught at its own step and not at the end of the row.
struct Step {
    bool press;
    InputSource source;
    int64_t code;
    bool heldAfter;
};

// One button held by several holders: it is free only once the last of them lets go.
TEST(GameButtonsTest, ButtonIsHeldUntilItsLastHolderLetsGo) {
    constexpr auto K = InputSource::Keyboard;
    constexpr auto T = InputSource::Touch;
    constexpr auto C = InputSource::Controller;
    // Holders are told apart by source and code together: with keyboard 1 and touch 1 both down,
    // releasing touch 1 leaves the button held. Pressing keyboard 80 twice makes one holder, so
    // one release frees it. A release by a pair that never pressed changes nothing.
    const std::vector<std::pair<std::string, std::vector<Step>>> cases = {
        {"key then touch",
         {{true, K, 80, true}, {true, T, 1, true}, {false, K, 80, true}, {false, T, 1, false}}},
        {"two keys",
         {{true, K, 80, true}, {true, K, 4, true}, {false, K, 4, true}, {false, K, 80, false}}},
        {"same code, other source",
         {{true, K, 1, true}, {true, T, 1, true}, {false, T, 1, true}, {false, K, 1, false}}},
        {"repeated press, one release",
         {{true, K, 80, true}, {true, K, 80, true}, {false, K, 80, false}}},
        {"release by a stranger",
         {{true, C, 7, true}, {false, C, 8, true}, {false, K, 7, true}, {false, C, 7, false}}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        // A new object for each row, so a holder left from one row cannot keep the button held in
        // the next.
        GameButtons buttons;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& s = steps[i];
            if (s.press) {
                buttons.press(GameButton::Left, s.source, s.code);
            } else {
                buttons.release(GameButton::Left, s.source, s.code);
            }
            EXPECT_EQ(buttons.isPressed(GameButton::Left), s.heldAfter) << "step " << i;
        }
        EXPECT_FALSE(buttons.isPressed(GameButton::Right)) << "other buttons stay free";
    }
}

TEST(GameButtonsTest, PressedThisFrameMarksTheMoveFromFreeToHeld) {
    GameButtons buttons;
    buttons.press(GameButton::Jump, InputSource::Keyboard, 1);
    EXPECT_TRUE(buttons.wasPressedThisFrame(GameButton::Jump));
    EXPECT_FALSE(buttons.wasPressedThisFrame(GameButton::Punch));
    buttons.endFrame();
    EXPECT_FALSE(buttons.wasPressedThisFrame(GameButton::Jump));
    EXPECT_TRUE(buttons.isPressed(GameButton::Jump));

    // A second holder of a held button is no new press.
    buttons.press(GameButton::Jump, InputSource::Touch, 3);
    EXPECT_FALSE(buttons.wasPressedThisFrame(GameButton::Jump));
    buttons.releaseAll();
    buttons.endFrame();

    // A tap between two frames still shows in the next one.
    buttons.press(GameButton::Punch, InputSource::Touch, 2);
    buttons.release(GameButton::Punch, InputSource::Touch, 2);
    EXPECT_FALSE(buttons.isPressed(GameButton::Punch));
    EXPECT_TRUE(buttons.wasPressedThisFrame(GameButton::Punch));
    buttons.endFrame();
    EXPECT_FALSE(buttons.wasPressedThisFrame(GameButton::Punch));
}

// Every move from free to held counts once, also two taps within one frame; a second holder
// or a repeated press does not; a reset starts the count over.
TEST(GameButtonsTest, PressCountCountsEachMoveFromFreeToHeld) {
    GameButtons buttons;
    EXPECT_EQ(buttons.pressCount(GameButton::Up), 0u);
    buttons.press(GameButton::Up, InputSource::Keyboard, 1);
    buttons.press(GameButton::Up, InputSource::Keyboard, 1);
    buttons.press(GameButton::Up, InputSource::Controller, 2);
    EXPECT_EQ(buttons.pressCount(GameButton::Up), 1u);
    buttons.releaseAll();
    buttons.press(GameButton::Up, InputSource::Keyboard, 1);
    buttons.release(GameButton::Up, InputSource::Keyboard, 1);
    EXPECT_EQ(buttons.pressCount(GameButton::Up), 2u);
    EXPECT_EQ(buttons.pressCount(GameButton::Down), 0u);
    buttons.reset();
    EXPECT_EQ(buttons.pressCount(GameButton::Up), 0u);
}

TEST(GameButtonsTest, LettingGoOfASourceOrARangeKeepsOtherHolders) {
    GameButtons buttons;
    // With 1 << 16 as the base, the range released below runs from 65536 to 131071. The codes
    // 65549 and 65793 fall inside it, while 131076, the one that holds Shop, lies above it.
    buttons.press(GameButton::Left, InputSource::Controller, (1 << 16) | 13);
    buttons.press(GameButton::Left, InputSource::Keyboard, 80);
    buttons.press(GameButton::Shop, InputSource::Controller, (2 << 16) | 4);
    buttons.press(GameButton::Down, InputSource::Controller, (1 << 16) | 0x101);

    buttons.releaseCodes(InputSource::Controller, 1 << 16, (1 << 16) | 0xFFFF);
    EXPECT_TRUE(buttons.isPressed(GameButton::Left)) << "the key still holds it";
    EXPECT_FALSE(buttons.isPressed(GameButton::Down));
    EXPECT_TRUE(buttons.isPressed(GameButton::Shop)) << "another pad's button";

    buttons.releaseSource(InputSource::Keyboard);
    EXPECT_FALSE(buttons.isPressed(GameButton::Left));
    EXPECT_TRUE(buttons.isPressed(GameButton::Shop));

    // endFrame was not called in this test, so the press of Shop still counts as new here, and
    // reset has to clear that mark as well as the hold.
    buttons.reset();
    EXPECT_FALSE(buttons.isPressed(GameButton::Shop));
    EXPECT_FALSE(buttons.wasPressedThisFrame(GameButton::Shop));
}

}  // namespace

// A dialog has the buttons while it is open; the presses it took, held or tapped within the
// frame, count for nobody else until the button goes down anew.
TEST(GameButtonsTest, PressesADialogSwallowedCountAgainOnlyOncePressedAnew) {
    GameButtons buttons;
    EXPECT_FALSE(buttons.isDialogOpen());
    buttons.openDialog();
    buttons.openDialog();
    buttons.closeDialog();
    EXPECT_TRUE(buttons.isDialogOpen());
    buttons.closeDialog();
    buttons.closeDialog();  // once too often: still closed, not below
    EXPECT_FALSE(buttons.isDialogOpen());
    buttons.openDialog();
    EXPECT_TRUE(buttons.isDialogOpen());
    buttons.closeDialog();

    buttons.press(GameButton::Jump, InputSource::Keyboard, 1);
    buttons.press(GameButton::Left, InputSource::Keyboard, 2);
    buttons.release(GameButton::Left, InputSource::Keyboard, 2);  // a tap within the frame
    buttons.swallowHeldPresses();
    EXPECT_TRUE(buttons.isSwallowed(GameButton::Jump));
    EXPECT_TRUE(buttons.isSwallowed(GameButton::Left));
    EXPECT_FALSE(buttons.isSwallowed(GameButton::Right));
    buttons.endFrame();
    // Another holder of a held button is the same press.
    buttons.press(GameButton::Jump, InputSource::Controller, 1);
    EXPECT_TRUE(buttons.isSwallowed(GameButton::Jump));
    buttons.releaseAll();
    buttons.press(GameButton::Jump, InputSource::Keyboard, 1);
    EXPECT_FALSE(buttons.isSwallowed(GameButton::Jump));
    buttons.reset();
    EXPECT_FALSE(buttons.isSwallowed(GameButton::Left));
}
