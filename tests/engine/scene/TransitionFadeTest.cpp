/*
 * Runs a one-second fade between two scenes frame by frame and checks which one is visible in each
 * half, when the incoming scene's timer fires and which scene is running at the end.
 */
#include <gtest/gtest.h>

#include "EngineTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

using namespace engine;

namespace {

class TransitionFadeTest : public EngineTest {};

TEST_F(TransitionFadeTest, FadesOutThenInAndStartsTheIncomingTimersAtOnce) {
    Director& director = Director::instance();
    Scene* oldRoom = Scene::create();
    director.runWithScene(oldRoom);
    Scene* newRoom = Scene::create();
    int colourSetOnFrame = -1;
    // The timer's callback reads this by reference, so the loop below has to count in this same
    // variable.
    int frame = 0;
    // Scheduled before the fade starts: counts from the moment the new room enters.
    newRoom->scheduleOnce([&](float) { colourSetOnFrame = frame; }, 0.5f, "setClearColor");

    TransitionFade* fade = TransitionFade::create(1.0f, newRoom, ColorRGB::black());
    ASSERT_NE(fade, nullptr);
    director.replaceScene(fade);
    bool outShownEarly = false, inHiddenEarly = false, inShownLate = false, outHiddenLate = false;
    // At 60 frames a second the fade takes 60 frames and swaps the rooms around frame 30. Frames
    // 10 and 50 lie well inside the two halves, and 62 leaves a little room for the end.
    for (frame = 1; frame <= 62; ++frame) {
        director.stepFrame();
        if (frame == 10) {
            outShownEarly = oldRoom->isVisible();
            inHiddenEarly = !newRoom->isVisible();
        }
        if (frame == 50) {
            inShownLate = newRoom->isVisible();
            outHiddenLate = !oldRoom->isVisible();
            EXPECT_EQ(director.getRunningScene(), fade);
        }
    }
    EXPECT_TRUE(outShownEarly);
    EXPECT_TRUE(inHiddenEarly);
    EXPECT_TRUE(inShownLate);
    EXPECT_TRUE(outHiddenLate);
    // Entered on frame 1; 0.5 s is 30 frames later.
    EXPECT_EQ(colourSetOnFrame, 31);
    EXPECT_EQ(director.getRunningScene(), newRoom);
    EXPECT_TRUE(newRoom->isVisible());
}

}  // namespace
