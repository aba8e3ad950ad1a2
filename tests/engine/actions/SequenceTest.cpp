/*
 * Runs lists of actions one after another and compares the frames of their logged call-backs with
 * hand-worked ones. Time a part does not use passes to the next part within the same frame, so
 * instant parts fire together with the end of the part before them. Parts take their start values
 * when their turn comes, not when the sequence is built. The last tests let a call-back stop or
 * rerun the sequence that is calling it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ActionTest.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"

using namespace engine;

namespace {

class SequenceTest : public ActionTest {
protected:
    // The label is copied into the call-back, since the caller's string may be gone when it fires.
    // The log is reached through the fixture.
    CallFunc* call(const std::string& label) {
        return CallFunc::create([this, label] { log.add(label); });
    }
    CallLog log;
};

// Makes a call-back that logs `label`.
using CallMaker = std::function<CallFunc*(const std::string& label)>;

// A sequence, the calls it should log in order, and the frame it ends on. It is built from a call
// maker passed in, so the table does not depend on the fixture.
struct TimingCase {
    const char* name;
    std::function<Sequence*(const CallMaker& call)> make;
    std::vector<CallLog::Entry> expected;
    int lastFrame;  // the frame the sequence is done on
};

TEST_F(SequenceTest, PartsFollowOnWithoutLosingTime) {
    const std::vector<TimingCase> cases = {
        {"after a move",
         [](const CallMaker& call) {
             return Sequence::create({MoveBy::create(0.75f, {10, 0}), call("a")});
         },
         {{"a", 45}},
         45},
        // Two 0.025 s delays end together at 0.05 s, in frame 3; restarting the second delay
        // at frame 2 would lose the left-over and call on frame 4.
        {"left-over flows on",
         [](const CallMaker& call) {
             return Sequence::create(
                 {DelayTime::create(0.025f), DelayTime::create(0.025f), call("a")});
         },
         {{"a", 3}},
         3},
        {"zero delay first",
         [](const CallMaker& call) {
             return Sequence::create({DelayTime::create(0), call("a")});
         },
         {{"a", 1}},
         1},
        {"instants in a row, then a delay",
         [](const CallMaker& call) {
             // Two instants at the start share frame 1 and use no time, so the 0.1 s delay still
             // ends on frame 6.
             return Sequence::create({call("a"), call("b"), DelayTime::create(0.1f), call("c")});
         },
         {{"a", 1}, {"b", 1}, {"c", 6}},
         6},
        {"two delays with calls",
         [](const CallMaker& call) {
             return Sequence::create(
                 {DelayTime::create(0.25f), call("a"), DelayTime::create(0.25f), call("b")});
         },
         {{"a", 15}, {"b", 30}},
         30},
        {"nested sequences",
         [](const CallMaker& call) {
             // Each inner sequence lasts 6 frames. The second starts where the first ends, which
             // puts its call on frame 12.
             return Sequence::create({Sequence::create({DelayTime::create(0.1f), call("a")}),
                                      Sequence::create({DelayTime::create(0.1f), call("b")})});
         },
         {{"a", 6}, {"b", 12}},
         12},
    };
    const CallMaker maker = [this](const std::string& label) { return call(label); };
    for (const auto& c : cases) {
        freshScene();
        // Left-over entries from the row before would fail the comparison of the whole log below.
        log.entries.clear();
        node->runAction(c.make(maker));
        // One frame short of the end the sequence must still be running; the next frame must
        // finish it.
        frames(c.lastFrame - 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u) << c.name;
        frames(1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        // Extra frames catch a call that comes late or a second time.
        frames(5);
        EXPECT_EQ(log.entries, c.expected) << c.name;
    }
}

TEST_F(SequenceTest, EachPartStartsFromTheTargetAsThePartBeforeLeftIt) {
    node->setPosition(0, 0);
    // Each part lasts 15 frames. The two moves are relative, so they end in the right place only
    // if they start from where the part before left the node.
    node->runAction(
        Sequence::create({MoveTo::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 50}),
                          MoveBy::create(0.25f, {-100, 0})}));
    frames(15);
    // The climb has already begun with the time left over from the float frames.
    EXPECT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
    frames(5);  // a third of the climb
    EXPECT_NEAR(node->getPositionX(), 100, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 50.0f / 3, 1e-3);
    // Frame 45, the end of the third part: x has come back by 100 and y keeps the 50 it climbed.
    frames(25);
    EXPECT_NEAR(node->getPositionX(), 0, 1e-3);
    EXPECT_NEAR(node->getPositionY(), 50, 1e-3);

    node->setOpacity(255);
    node->runAction(Sequence::create({FadeTo::create(0.25f, 0), FadeIn::create(0.25f)}));
    frames(15);
    EXPECT_EQ(node->getOpacity(), 0);
    frames(5);
    // The fade in starts from the 0 that the fade out reached: 255 · 5/15 = 85.
    EXPECT_EQ(node->getOpacity(), 85);
    frames(10);
    EXPECT_EQ(node->getOpacity(), 255);
}

TEST_F(SequenceTest, CallBackThatStopsItsSequenceEndsIt) {
    // Declared before the sequence is made because the call-back captures it by reference; it
    // holds the real pointer by the time the call runs.
    Sequence* seq = nullptr;
    seq = Sequence::create(
        {call("a"), CallFunc::create([&] { node->stopAction(seq); }), call("never")});
    node->runAction(seq);
    frames(3);
    // All three parts are instant and would share frame 1, so the stop has to take effect within
    // the step under way and not on the next frame.
    EXPECT_EQ(log.entries, (std::vector<CallLog::Entry>{{"a", 1}}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, CallBackThatRerunsItsSequenceRestartsIt) {
    // A counted reference held by the test, so the sequence stays alive while its own call-back
    // runs it again.
    RefPtr<Sequence> seq;
    seq = Sequence::create({DelayTime::create(0.1f), call("tick"),
                            CallFunc::create([&] { node->runAction(seq); }), call("never")});
    node->runAction(seq);
    // One frame beyond the third round, so the run started in frame 18 has taken its first step.
    frames(19);
    // Re-run during frame 6, the new run's first step is frame 7: six frames a round.
    EXPECT_EQ(log.framesOf("tick"), (std::vector<uint64_t>{6, 12, 18}));
    EXPECT_TRUE(log.framesOf("never").empty());
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // The call-back refers to the local seq, so the run is ended before that goes out of scope.
    node->stopAllActions();
}

TEST_F(SequenceTest, BadListsGiveNull) {
    EXPECT_EQ(Sequence::create({}), nullptr);
    // One null part is enough to refuse the whole list.
    EXPECT_EQ(Sequence::create({DelayTime::create(1), nullptr}), nullptr);
    Sequence* seq = Sequence::create({DelayTime::create(1), DelayTime::create(0.5f)});
    ASSERT_NE(seq, nullptr);
    // 1 and 0.5 are exact in binary, so the sum can be compared without a tolerance.
    EXPECT_DOUBLE_EQ(seq->getDuration(), 1.5);
    // Parts are numbered from 0, so 2 is just past the last; asking for it gives null.
    EXPECT_EQ(seq->getPart(2), nullptr);
}

}  // namespace
