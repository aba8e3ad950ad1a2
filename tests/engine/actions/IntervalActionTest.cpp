/*
 * Runs timed actions on a node, steps whole frames of 1/60 s and compares the node's state with
 * values worked out by hand. The table-driven tests build a fresh scene for each row, so nothing
 * left running can disturb the next row. Values part of the way are compared with a small
 * tolerance or as rounded bytes, while the end values of the "to" actions must match exactly.
 * Further tests cover when a first step happens, several actions sharing one node, and which
 * arguments the factories refuse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/JumpBy.h"
#include "engine/actions/JumpTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TintTo.h"

using namespace engine;

namespace {

class IntervalActionTest : public ActionTest {};

TEST_F(IntervalActionTest, EndsOnTheFrameItsDurationIsReached) {
    struct Case {
        float duration;
        // The frame on which the action finishes: duration · 60 rounded up, and at least 1. 0.0167
        // s is 1.002 frames, so it needs a second one.
        int lastFrame;
    };
    const Case cases[] = {
        {0.75f, 45},         // 45 × 1/60
        {0.5f, 30},          //
        {0.25f, 15},         //
        {0.1f, 6},           //
        {0.0f, 1},           // still one frame
        {kFrame, 1},         // exactly one frame
        {0.0167f, 2},        // a hair over one frame
        {1.0f / 120.0f, 1},  // half a frame
    };
    for (const auto& c : cases) {
        freshScene();
        Action* delay = node->runAction(DelayTime::create(c.duration));
        ASSERT_NE(delay, nullptr);
        // Finishing takes the action off the node, which may drop the last reference. The extra
        // one keeps it alive for the isDone() check afterwards.
        delay->retain();
        // Stops one frame short. Where lastFrame is 1 this steps nothing, so the checks show that
        // even a zero-length action is not done before its first frame.
        frames(c.lastFrame - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.duration;
        EXPECT_FALSE(delay->isDone()) << c.duration;
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.duration;
        EXPECT_TRUE(delay->isDone()) << c.duration;
        delay->release();
    }
}

TEST_F(IntervalActionTest, ZeroDelayFiresOnTheNextFrameNotAtOnce) {
    CallLog log;
    // The label is copied into the call-back, which runs long after this helper has returned; the
    // log is held by reference and outlives the frames stepped below.
    auto delayedCall = [&](const std::string& label) {
        return Sequence::create(
            {DelayTime::create(0), CallFunc::create([&log, label] { log.add(label); })});
    };

    node->runAction(delayedCall("between frames"));
    // runAction only queues the action; no step is taken until a frame runs.
    EXPECT_TRUE(log.entries.empty());

    // Run from inside a timed call: the first step is in the frame after it.
    uint64_t timedCallFrame = 0;
    node->scheduleOnce(
        [&](float) {
            // The frame now in progress is one past the count read here, so that it compares with
            // the frame numbers in the log.
            timedCallFrame = frameNumber() + 1;
            node->runAction(delayedCall("from update"));
        },
        0, "later");
    // Run from inside an action call-back during frame 1: first step in frame 2.
    node->runAction(CallFunc::create([&] { node->runAction(delayedCall("from call-back")); }));

    frames(4);
    EXPECT_EQ(log.framesOf("between frames"), std::vector<uint64_t>{1});
    EXPECT_EQ(log.framesOf("from call-back"), std::vector<uint64_t>{2});
    // Zero would mean that the timed call never came, and the comparison below would then have no
    // meaning.
    ASSERT_GT(timedCallFrame, 0u);
    EXPECT_EQ(log.framesOf("from update"), std::vector<uint64_t>{timedCallFrame + 1});
}

// One reading of a moving node: where it starts, how many frames to run and where it should then
// be. The action is made through a function, so it is built only when its row runs.
struct PositionCase {
    const char* name;
    std::function<Action*()> make;
    Vec2 start;
    int frame;
    Vec2 expected;
};

TEST_F(IntervalActionTest, PositionActionsFollowTheirPath) {
    // JumpBy over 1 s with 2 hops of 40: at t = 0.1 the hop is 0.2 through, 40·4·0.2·0.8 = 25.6.
    const PositionCase cases[] = {
        {"MoveBy a third",
         [] {
             // 0.75 s is 45 frames, so frame 15 is a third: 10 + 30/3 = 20 and 20 − 60/3 = 0.
             return MoveBy::create(0.75f, {30, -60});
         },
         {10, 20},
         15,
         {20, 0}},
        {"MoveBy end",
         [] {
             return MoveBy::create(0.75f, {30, -60});
         },
         {10, 20},
         45,
         {40, -40}},
        {"MoveTo half",
         [] {
             return MoveTo::create(0.5f, {100, 50});
         },
         {0, 0},
         15,
         {50, 25}},
        {"MoveTo end",
         [] {
             return MoveTo::create(0.5f, {100, 50});
         },
         {0, 0},
         30,
         {100, 50}},
        {"JumpBy rising",
         [] {
             return JumpBy::create(1, {60, 0}, 40, 2);
         },
         {0, 0},
         6,
         {6, 25.6f}},
        {"JumpBy first peak",
         [] {
             // At t = 0.25 the first of two hops is half done: 40 · 4 · 0.5 · 0.5 = 40, with x at
             // 60 · 0.25 = 15.
             return JumpBy::create(1, {60, 0}, 40, 2);
         },
         {0, 0},
         15,
         {15, 40}},
        {"JumpBy between hops",
         [] {
             // At t = 0.5 one hop has just ended and the next begins, so the height is back to
             // zero.
             return JumpBy::create(1, {60, 0}, 40, 2);
         },
         {0, 0},
         30,
         {30, 0}},
        {"JumpBy end",
         [] {
             // A start off the origin shows that the offset is added to where the node was: 5 + 60
             // = 65, with y back at 5.
             return JumpBy::create(1, {60, 0}, 40, 2);
         },
         {5, 5},
         60,
         {65, 5}},
        {"JumpTo peak",
         [] {
             // Half way in x is (20 + 100) / 2 = 60; the single hop is at its top, 10 + 60 = 70.
             return JumpTo::create(0.5f, {100, 10}, 60, 1);
         },
         {20, 10},
         15,
         {60, 70}},
        {"JumpTo end",
         [] {
             return JumpTo::create(0.5f, {100, 10}, 60, 1);
         },
         {20, 10},
         30,
         {100, 10}},
    };
    for (const auto& c : cases) {
        freshScene();
        node->setPosition(c.start);
        node->runAction(c.make());
        frames(c.frame);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3) << c.name;
    }
}

TEST_F(IntervalActionTest, ToActionsEndExactlyOnTheirTarget) {
    // Awkward numbers that float interpolation would miss by an ulp or two.
    const Vec2 start(0.1f, 1234.567f);
    const Vec2 target(-512.3f, -192.77f);
    node->setPosition(start);
    node->runAction(MoveTo::create(0.7f, target));
    // 0.7 s is 42 frames, and the 0.9 s jump below is 54. Each action has to be finished before
    // the position is reset, or it would go on moving the node.
    frames(42);
    // Compared with no tolerance: adding the last fraction of the distance to the start could land
    // beside the target.
    EXPECT_EQ(node->getPosition(), target);

    node->setPosition(start);
    node->runAction(JumpTo::create(0.9f, target, 70, 3));
    frames(54);
    EXPECT_EQ(node->getPosition(), target);

    node->setScale(0.3f);
    node->runAction(ScaleTo::create(0.7f, -1.1f, 0.7f));
    frames(42);
    EXPECT_EQ(node->getScaleX(), -1.1f);
    EXPECT_EQ(node->getScaleY(), 0.7f);
}

TEST_F(IntervalActionTest, ScaleToSetsBothAxesFromTheStartScale) {
    node->setScale(1);
    node->runAction(ScaleTo::create(0.5f, -1, 1));  // a spin: through zero to a mirror image
    frames(15);
    // Half way from 1 to −1 is 0. The y scale starts and ends at 1 and must stay there exactly.
    EXPECT_NEAR(node->getScaleX(), 0, 1e-5);
    EXPECT_EQ(node->getScaleY(), 1);
    frames(15);
    EXPECT_EQ(node->getScaleX(), -1);

    node->setScale(0.75f);
    // With a single scale given, both axes go to it. 5 of 15 frames leave two thirds of 0.75,
    // which is 0.5.
    node->runAction(ScaleTo::create(0.25f, 0));
    frames(5);  // a third: 0.75 → 0.5
    EXPECT_NEAR(node->getScaleX(), 0.5f, 1e-5);
    EXPECT_NEAR(node->getScaleY(), 0.5f, 1e-5);
}

// One reading of a byte-valued property: its start, the frames to run and the rounded value
// expected.
struct ByteCase {
    const char* name;
    std::function<Action*()> make;
    uint8_t start;
    int frame;
    uint8_t expected;
};

TEST_F(IntervalActionTest, FadesRoundToTheNearestByte) {
    const ByteCase cases[] = {
        {"FadeTo half: 127.5 rounds up", [] { return FadeTo::create(0.5f, 0); }, 255, 15, 128},
        {"FadeTo a third", [] { return FadeTo::create(0.5f, 0); }, 255, 10, 170},
        // 255 − 255 · 7/30 = 195.5 exactly in frames; the float frame time makes it 195.49999.
        {"FadeTo at an exact half", [] { return FadeTo::create(0.5f, 0); }, 255, 7, 196},
        {"FadeTo end", [] { return FadeTo::create(0.5f, 0); }, 255, 30, 0},
        {"FadeTo upwards half", [] { return FadeTo::create(0.5f, 255); }, 0, 15, 128},
        {"FadeTo 128 a quarter", [] { return FadeTo::create(0.5f, 128); }, 255, 8,
         // t = 8/30: 255 − 127·8/30 = 221.13
         221},
        {"FadeIn a third", [] { return FadeIn::create(0.25f); }, 0, 5, 85},
        {"FadeIn from half way", [] { return FadeIn::create(0.25f); }, 100, 15, 255},
        {"FadeOut at 0.4", [] { return FadeOut::create(0.125f); }, 255, 3, 153},
        {"FadeOut end (7.5 frames long)", [] { return FadeOut::create(0.125f); }, 255, 8, 0},
    };
    for (const auto& c : cases) {
        freshScene();
        node->setOpacity(c.start);
        node->runAction(c.make());
        frames(c.frame);
        // Cast to int so that a failure prints numbers and not characters.
        EXPECT_EQ(int(node->getOpacity()), int(c.expected)) << c.name;
    }
}

TEST_F(IntervalActionTest, TintToRoundsEachChannel) {
    node->setColor(ColorRGB::white());
    node->runAction(TintTo::create(0.5f, 255, 128, 255));
    frames(15);  // green 255 − 127 / 2 = 191.5
    EXPECT_EQ(node->getColor(), ColorRGB(255, 192, 255));
    frames(15);
    EXPECT_EQ(node->getColor(), ColorRGB(255, 128, 255));

    // Starts from the colour the first tint left. 0.4 s is 24 frames, so 6 are a quarter: 255 −
    // 89/4 = 232.75 and 128 + 38/4 = 137.5, which rounds up to 138.
    node->runAction(TintTo::create(0.4f, ColorRGB(166, 166, 166)));
    frames(6);  // a quarter of the way from (255, 128, 255): 232.75, 137.5, 232.75
    EXPECT_EQ(node->getColor(), ColorRGB(233, 138, 233));
}

// Counts the virtual setters actions go through, and snaps positions to whole points as a
// grid-bound node would.
class SnappingNode : public Node {
public:
    static SnappingNode* create() {
        // The nothrow form gives null when memory runs out, so the pointer is tested before init()
        // is called on it.
        auto* n = new (std::nothrow) SnappingNode();
        return autoreleasedOrNull(n, n && n->init());
    }
    void setPosition(const Vec2& p) override {
        ++positionSets;
        // Reading the position back gives the rounded value, so an action that only added its
        // small step to it would never get anywhere.
        Node::setPosition(Vec2(std::round(p.x), std::round(p.y)));
    }
    void setOpacity(uint8_t o) override {
        ++opacitySets;
        Node::setOpacity(o);
    }
    void setColor(const ColorRGB& c) override {
        ++colorSets;
        Node::setColor(c);
    }
    int positionSets = 0;
    int opacitySets = 0;
    int colorSets = 0;
};

TEST_F(IntervalActionTest, ActionsSetThroughTheVirtualSetters) {
    auto* snapping = SnappingNode::create();
    scene->addChild(snapping);
    // 10 points over 60 frames is 1/6 of a point a frame: each step alone rounds away, yet
    // the move must still arrive.
    snapping->runAction(MoveBy::create(1, {10, 0}));
    snapping->runAction(FadeTo::create(1, 0));
    // The three actions run side by side, each on a property of its own.
    snapping->runAction(TintTo::create(1, 0, 0, 0));
    frames(30);
    // 30 frames of 1/6 of a point make 5, although no single step is large enough to survive the
    // rounding.
    EXPECT_EQ(snapping->getPositionX(), 5);
    frames(30);
    EXPECT_EQ(snapping->getPosition(), Vec2(10, 0));
    // One set a frame for each property, the last frame included. An action that wrote its end
    // value in an extra call would make 61, and one that went round the virtual setter would leave
    // the count short.
    EXPECT_EQ(snapping->positionSets, 60);
    EXPECT_EQ(snapping->opacitySets, 60);
    EXPECT_EQ(snapping->colorSets, 60);
}

TEST_F(IntervalActionTest, RelativeMovesKeepOtherChangesOfPosition) {
    node->setPosition(0, 0);
    node->runAction(MoveBy::create(0.5f, {100, 0}));
    // Both actions write the position in the same frames, so each must add its own change and
    // leave the other's in place.
    node->runAction(JumpBy::create(0.5f, {0, 0}, 64, 1));  // a hop on the spot, at once
    frames(15);
    EXPECT_NEAR(node->getPositionX(), 50, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 64, 1e-3);
    // The push comes half way, while both actions are still running.
    node->setPosition(node->getPosition() + Vec2(1000, -500));  // pushed by something else
    frames(15);
    // The full 100 of the move plus the push of 1000. In y the hop has come back down to 0, which
    // leaves the −500.
    EXPECT_NEAR(node->getPositionX(), 1100, 1e-3);
    EXPECT_NEAR(node->getPositionY(), -500, 1e-3);

    // MoveTo goes where it was told, whatever happened on the way.
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(0.5f, {100, 0}));
    frames(15);
    // The same kind of push during a MoveTo is gone by the end, since the last step puts the node
    // on the target itself.
    node->setPosition(node->getPosition() + Vec2(1000, 0));
    frames(15);
    EXPECT_EQ(node->getPosition(), Vec2(100, 0));
}

TEST_F(IntervalActionTest, BadArgumentsGiveNull) {
    // Comparisons with NaN are false, so a test such as duration < 0 would let it through; it has
    // to be refused separately from negative values.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(DelayTime::create(-0.1f), nullptr);
    EXPECT_EQ(DelayTime::create(nan), nullptr);
    EXPECT_EQ(DelayTime::create(inf), nullptr);
    EXPECT_EQ(MoveBy::create(-1, {1, 1}), nullptr);
    EXPECT_EQ(MoveTo::create(nan, {1, 1}), nullptr);
    EXPECT_EQ(JumpBy::create(1, {1, 1}, 10, -1), nullptr);
    EXPECT_EQ(JumpTo::create(-1, {1, 1}, 10, 1), nullptr);
    EXPECT_EQ(ScaleTo::create(1, nan), nullptr);
    EXPECT_EQ(TintTo::create(-1, 0, 0, 0), nullptr);
    EXPECT_EQ(FadeTo::create(-1, 0), nullptr);
    EXPECT_EQ(FadeIn::create(-1), nullptr);
    EXPECT_EQ(FadeOut::create(nan), nullptr);
    // The edges that are legal.
    EXPECT_NE(DelayTime::create(2147483648.0f), nullptr);
    // Zero hops and a negative height are allowed, while a negative number of hops is refused
    // above.
    EXPECT_NE(JumpBy::create(1, {0, 0}, -10, 0), nullptr);
    // A zero duration is legal, as are negative and zero scales.
    EXPECT_NE(ScaleTo::create(0, -1, 0), nullptr);
    // Running nothing changes nothing.
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    frames(1);
}

}  // namespace
