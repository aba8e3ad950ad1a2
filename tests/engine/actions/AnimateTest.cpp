/*
 * Checks how an animation's frames and delay turn into the picture a sprite shows at each step,
 * and how long the action runs. The fixture adds a sprite to the running scene and makes three
 * distinct frames; the tests step the director and ask which one is on display. Repeats, a delay
 * changed later, and empty or null input are covered too.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ActionTest.h"
#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RepeatForever.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/Texture.h"

using namespace engine;

namespace {

class AnimateTest : public ActionTest {
protected:
    // The base set-up must come first, because it creates the scene that the sprite is added to.
    void SetUp() override {
        ActionTest::SetUp();
        Texture* sheet = Texture::createPlain("sheet.png", 64, 16);
        for (int i = 0; i < 3; ++i) {
            // Different sizes, so the content size shows which frame is set too.
            frame[i] = SpriteFrame::create(sheet, Rect(16.0f * i, 0, 8.0f + i, 16));
        }
        sprite = Sprite::create();
        scene->addChild(sprite);
    }

    // Which of the three frames the sprite shows, or -1.
    int shown() const {
        for (int i = 0; i < 3; ++i) {
            if (sprite->isFrameDisplayed(frame[i].get())) {
                return i;
            }
        }
        return -1;
    }

    // Held by reference so that the frames outlive the steps before they are first shown; the
    // sprite is kept by the scene instead.
    RefPtr<SpriteFrame> frame[3];
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, ShowsEachFrameForItsDelay) {
    Animation* walk = Animation::create({frame[0], frame[1], frame[2]}, 0.1f);
    ASSERT_NE(walk, nullptr);
    sprite->runAction(Animate::create(walk));
    // Frame i from i × 0.1 s: steps 1–5 show the first, 6–11 the second, 12– the third.
    const struct {
        int step;
        int frame;
    } samples[] = {{1, 0}, {5, 0}, {6, 1}, {11, 1}, {12, 2}, {17, 2}, {18, 2}};
    int at = 0;
    for (const auto& s : samples) {
        // Sample steps count from the start, while frames() takes how many more to run: from step
        // 1 to step 5 it runs 4.
        frames(s.step - at);
        at = s.step;
        EXPECT_EQ(shown(), s.frame) << "step " << s.step;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);  // 3 × 0.1 s = 18 frames
    // The last frame stays up after the action ends; its width is 8 + 2 = 10.
    EXPECT_EQ(sprite->getContentSize(), Size(10, 16));
}

TEST_F(AnimateTest, NullFramesAreSkipped) {
    // The null takes no time either: two frames of 0.2 s make 24 steps, so the second shows from
    // step 12 and the action ends on step 24, not 23.
    Animation* puff = Animation::create({frame[0], nullptr, frame[1]}, 0.2f);
    ASSERT_NE(puff, nullptr);
    EXPECT_EQ(puff->getFrameCount(), 2u);
    puff->addSpriteFrame(nullptr);
    EXPECT_EQ(puff->getFrameCount(), 2u);
    EXPECT_NEAR(puff->getDuration(), 0.4, 1e-6);

    sprite->runAction(Animate::create(puff));
    frames(12);
    EXPECT_EQ(shown(), 1);
    frames(11);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 1u);
    frames(1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, DelayChangedAfterCreationIsUsedByTheNextRun) {
    RefPtr<Animation> patrol = Animation::create({frame[0], frame[1]}, 0.25f);
    RefPtr<Animate> animate = Animate::create(patrol);
    // The action already exists but has not started. Had it kept the 0.25 s delay, the picture
    // would first change on step 15 instead of step 60.
    patrol->setDelayPerFrame(1.0f);
    patrol->setDelayPerFrame(-1.0f);  // ignored
    EXPECT_EQ(patrol->getDelayPerFrame(), 1.0f);
    sprite->runAction(RepeatForever::create(animate));
    frames(59);
    EXPECT_EQ(shown(), 0);
    frames(1);
    EXPECT_EQ(shown(), 1);
    frames(60);  // round two
    // A round is now 2 × 60 steps, so step 120 is back on the first frame.
    EXPECT_EQ(shown(), 0);
}

TEST_F(AnimateTest, RepeatedAnimationStartsOverEachRound) {
    // The float-up: two frames at 0.1 s, repeated.
    sprite->runAction(
        Repeat::create(Animate::create(Animation::create({frame[0], frame[1]}, 0.1f)), 3));
    // Each round takes 12 steps, with the second frame from its sixth. Three rounds end on step
    // 36, leaving that second frame on display.
    frames(6);
    EXPECT_EQ(shown(), 1);
    frames(6);  // round two has begun
    EXPECT_EQ(shown(), 0);
    frames(24);
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, NotASpriteOrNoFramesOnlyTakesTime) {
    Animation* walk = Animation::create({frame[0], frame[1]}, 0.1f);
    // A plain node has no picture to change, yet the action still lasts its 2 × 0.1 s, or 12
    // steps.
    node->runAction(Animate::create(walk));
    Animation* empty = Animation::create({}, 0.1f);
    ASSERT_NE(empty, nullptr);
    sprite->runAction(Animate::create(empty));  // no frames: done on the first step
    frames(11);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    // The sprite was never given a frame, so it matches none of the three.
    EXPECT_EQ(shown(), -1);
    frames(1);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);

    // Bad input yields null rather than an action or animation; an empty frame list, as above, is
    // not bad input.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    EXPECT_EQ(Animation::create({frame[0]}, -0.1f), nullptr);
}

}  // namespace
