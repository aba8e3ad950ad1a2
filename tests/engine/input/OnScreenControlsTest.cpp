/*
 * Checks how the visibility of the on-screen controls follows the mode and the latest input.
 * noteInput sets the direction of the fade, step moves it on by the time passed, and the modes
 * Always and Never pin it to 1 or 0. The controls are one shared instance, so the fixture resets
 * them after each test.
 */
#include <gtest/gtest.h>

#include "engine/input/OnScreenControls.h"

namespace {

using engine::InputSource;
using engine::OnScreenControls;
using Mode = OnScreenControls::Mode;

class OnScreenControlsTest : public ::testing::Test {
protected:
    void TearDown() override { controls().reset(); }
    static OnScreenControls& controls() { return OnScreenControls::instance(); }
    // Frames of 1/60 s.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            controls().step(1.0f / 60.0f);
        }
    }
};

TEST_F(OnScreenControlsTest, AutomaticShowsForFingersAndFadesForKeysOverAQuarterSecond) {
    controls().setMode(Mode::Automatic);
    EXPECT_EQ(controls().visibility(), 0.0f) << "hidden until a finger or the mouse is used";
    controls().noteInput(InputSource::Touch);
    // Fourteen frames give 14/15, about 0.933, which lies between the two bounds below.
    frames(14);
    EXPECT_GT(controls().visibility(), 0.9f);
    EXPECT_LT(controls().visibility(), 1.0f) << "a quarter second is 15 frames";
    frames(1);
    EXPECT_FLOAT_EQ(controls().visibility(), 1.0f);

    controls().noteInput(InputSource::Replay);
    frames(30);
    EXPECT_FLOAT_EQ(controls().visibility(), 1.0f) << "a replay's input is no device";

    controls().noteInput(InputSource::Controller);
    // Eight steps of 1/15 down from 1 leave 7/15. One step up from there gives 8/15, so a change
    // of input goes on from the current value.
    frames(8);
    EXPECT_NEAR(controls().visibility(), 7.0f / 15.0f, 1e-4f);
    controls().noteInput(InputSource::Touch);
    frames(1);
    EXPECT_NEAR(controls().visibility(), 8.0f / 15.0f, 1e-4f) << "the fade turns back";
    controls().noteInput(InputSource::Keyboard);
    // Only eight frames are needed from 8/15, so the rest show that the value stops at exactly 0.
    frames(60);
    EXPECT_EQ(controls().visibility(), 0.0f);
}

TEST_F(OnScreenControlsTest, AlwaysAndNeverIgnoreInput) {
    struct Case {
        Mode mode;
        float visibility;
    };
    for (const Case& c : {Case{Mode::Always, 1.0f}, Case{Mode::Never, 0.0f}}) {
        controls().setMode(c.mode);
        for (InputSource source : {InputSource::Touch, InputSource::Keyboard}) {
            controls().noteInput(source);
            frames(30);
            EXPECT_EQ(controls().visibility(), c.visibility);
        }
    }
    // The loop ends in mode Never at 0, so the values below can only come from reset.
    controls().reset();
    EXPECT_EQ(controls().mode(), Mode::Always);
    EXPECT_EQ(controls().visibility(), 1.0f);
}

}  // namespace
