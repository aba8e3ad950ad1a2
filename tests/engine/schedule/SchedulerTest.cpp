/*
 * Checks on which frame, and in what order, the scheduler runs per-frame updates and timed calls.
 * Nodes register through their own methods, the Director steps frames of 1/60 s, and the tests
 * compare a log of names, counters or frame numbers with what was expected. Registrations count
 * from the moment their node is on the running scene, so the fixture starts a scene first and adds
 * nodes to it. One larger test then checks the counts and the order after many nodes have left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/schedule/Scheduler.h"

using namespace engine;

namespace {

// Writes its name to a shared log on every update, then runs an optional hook, which lets a test
// change the schedule in the middle of a tick.
class UpdateLogger : public Node {
public:
    static UpdateLogger* create(std::vector<std::string>* log, const std::string& name) {
        auto* n = new UpdateLogger(log);
        n->setName(name);
        return autoreleasedOrNull(n, n->init());
    }
    void update(float) override {
        _log->push_back(getName());
        if (onUpdate) {
            onUpdate();
        }
    }
    std::function<void()> onUpdate;

private:
    explicit UpdateLogger(std::vector<std::string>* log) : _log(log) {}
    // Borrowed: the log must outlive the node's last update.
    std::vector<std::string>* _log;
};

class SchedulerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::instance().runWithScene(scene);
    }
    UpdateLogger* add(const std::string& name) {
        UpdateLogger* n = UpdateLogger::create(&log, name);
        // The scene holds the node from here on, so tests may keep the plain pointer while the
        // scene runs.
        scene->addChild(n);
        return n;
    }
    Scene* scene = nullptr;
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, UpdatesRunByAscendingPriorityThenRegistration) {
    // Player (2) registered first, ladders (1), then objects and the scene (0).
    add("player")->scheduleUpdateWithPriority(2);
    add("ladder")->scheduleUpdateWithPriority(1);
    add("blockA")->scheduleUpdateWithPriority(0);
    add("hud")->scheduleUpdateWithPriority(2);
    add("blockB")->scheduleUpdateWithPriority(0);
    add("early")->scheduleUpdateWithPriority(-5);
    Director::instance().runFrames(1);
    EXPECT_EQ(log,
              (std::vector<std::string>{"early", "blockA", "blockB", "ladder", "player", "hud"}));
}

TEST_F(SchedulerTest, UpdateRegisteredDuringATickStartsNextFrame) {
    UpdateLogger* late = add("late");
    UpdateLogger* first = add("first");
    bool registered = false;
    first->onUpdate = [&] {
        if (!registered) {
            registered = true;
            // Priority 5 comes after the running update, so a scheduler that took in new entries
            // at once would still reach this node in the same frame.
            late->scheduleUpdateWithPriority(5);
        }
    };
    first->scheduleUpdate();
    Director::instance().runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    Director::instance().runFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "late"}));
}

struct TimerCase {
    const char* name;
    float interval;
    // The total number of calls, the first one included. The delay sets when the first comes and
    // the interval spaces the rest: a delay of 0.1 s and an interval of 0.05 s give frames 6, 9
    // and 12.
    uint32_t calls;
    float delay;
    std::vector<int> expectedFrames;  // frames (1-based) on which the call runs
};

TEST_F(SchedulerTest, TimedCallsFireOnExactFrames) {
    const float frame = 1.0f / 60.0f;
    const TimerCase cases[] = {
        {"once after 0 waits for the next frame", 0, 1, 0, {1}},
        {"once after 0.5 s", 0, 1, 0.5f, {30}},
        {"once after one frame", 0, 1, frame, {1}},
        {"once after 0.1 s", 0, 1, 0.1f, {6}},
        {"every frame, 4 calls", 0, 4, 0, {1, 2, 3, 4}},
        {"every 1/60 s, 3 calls", frame, 3, 0, {1, 2, 3}},
        {"every 0.05 s after 0.1 s", 0.05f, 3, 0.1f, {6, 9, 12}},
    };
    for (const auto& c : cases) {
        // Starts every case with a new scene and an empty schedule, so the key "t" can be used
        // again.
        Director::instance().reset();
        Scene* s = Scene::create();
        Director::instance().runWithScene(s);
        std::vector<int> frames;
        int current = 0;
        s->schedule([&](float) { frames.push_back(current); }, c.interval, c.calls, c.delay, "t");
        // The callback records this counter by reference. Forty frames go past the latest expected
        // call, on frame 30, so an extra call would be noticed.
        for (current = 1; current <= 40; ++current) {
            Director::instance().stepFrame();
        }
        EXPECT_EQ(frames, c.expectedFrames) << c.name;
        // A timer that has used up its calls removes itself, without an unschedule().
        EXPECT_FALSE(s->isScheduled("t")) << c.name << ": finished timers are gone";
    }
}

TEST_F(SchedulerTest, KeyedCallsOnDifferentTargetsAndSameKeyBothRun) {
    Node* a = add("a");
    Node* b = add("b");
    std::vector<std::string> fired;
    a->scheduleOnce([&](float) { fired.push_back("a1"); }, 0.1f, "remove");
    b->scheduleOnce([&](float) { fired.push_back("b"); }, 0.0f, "remove");
    // The key names a call but does not make it unique. Both of a's calls stay, and they fire by
    // time: b on frame 1, a2 on frame 3 and a1 on frame 6.
    a->scheduleOnce([&](float) { fired.push_back("a2"); }, 0.05f, "remove");  // does not cancel a1
    Director::instance().runFrames(10);
    EXPECT_EQ(fired, (std::vector<std::string>{"b", "a2", "a1"}));
}

TEST_F(SchedulerTest, UnscheduleByKeyOnlyTouchesThatTargetAndKey) {
    Node* a = add("a");
    Node* b = add("b");
    int aFade = 0, aOther = 0, bFade = 0;
    a->schedule([&](float) { ++aFade; }, 0, Scheduler::kForever, 0, "fade");
    a->schedule([&](float) { ++aOther; }, 0, Scheduler::kForever, 0, "other");
    b->schedule([&](float) { ++bFade; }, 0, Scheduler::kForever, 0, "fade");
    Director::instance().runFrames(2);
    a->unschedule("fade");
    Director::instance().runFrames(3);
    // Two frames before the unschedule and none after. The other two timers run through all 2 + 3
    // frames.
    EXPECT_EQ(aFade, 2);
    EXPECT_EQ(aOther, 5);
    EXPECT_EQ(bFade, 5);
}

TEST_F(SchedulerTest, ACallMayUnscheduleItselfOrAddMore) {
    Node* a = add("a");
    int steps = 0, added = 0;
    a->schedule(
        [&](float) {
            if (++steps == 3) {
                // The call removes the very timer that is running it and adds another in the same
                // tick. The counter stops at 3, and the new call has to wait for frame 4.
                a->unschedule("fade");
                a->scheduleOnce([&](float) { ++added; }, 0, "then");
            }
        },
        0, Scheduler::kForever, 0, "fade");
    Director::instance().runFrames(3);
    EXPECT_EQ(added, 0) << "registered during the tick: runs next frame";
    Director::instance().runFrames(3);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(added, 1);
}

TEST_F(SchedulerTest, PauseIsPerNodeAndCoversUpdatesAndTimers) {
    UpdateLogger* parent = add("parent");
    UpdateLogger* child = UpdateLogger::create(&log, "child");
    parent->addChild(child);
    parent->scheduleUpdate();
    child->scheduleUpdate();
    int timer = 0;
    parent->schedule([&](float) { ++timer; }, 0, Scheduler::kForever, 0, "t");

    parent->pause();
    EXPECT_TRUE(parent->isPaused());
    EXPECT_FALSE(child->isPaused()) << "pausing is not recursive";
    Director::instance().runFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child"}));
    EXPECT_EQ(timer, 0);

    parent->resume();
    log.clear();
    Director::instance().runFrames(1);
    // The parent keeps its place ahead of the child, as pausing does not register it again at the
    // end.
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    // One call for the one frame since resuming. The two frames spent paused are not made up for.
    EXPECT_EQ(timer, 1);
}

TEST_F(SchedulerTest, CallsRegisteredBeforeEnteringStartWhenTheNodeEnters) {
    UpdateLogger* ghost = UpdateLogger::create(&log, "ghost");
    // With no parent to hold it, the node needs this reference to live through the frames below.
    // The release() at the end pairs with it.
    ghost->retain();  // kept off the scene for a while
    bool deadly = false;
    ghost->scheduleOnce([&](float) { deadly = true; }, 0.1f, "becomeDeadly");
    ghost->scheduleUpdate();
    // Ten frames are more than the 6 that the delay takes, so a timer that counted off the scene
    // would have fired by now.
    Director::instance().runFrames(10);
    EXPECT_FALSE(deadly);
    EXPECT_TRUE(log.empty());

    scene->addChild(ghost);
    Director::instance().runFrames(5);
    EXPECT_FALSE(deadly);
    Director::instance().runFrames(1);
    EXPECT_TRUE(deadly) << "0.1 s = 6 frames counted from the entry";
    // One update for each of the 5 + 1 frames since the node entered, the first of them included.
    EXPECT_EQ(log.size(), 6u);
    ghost->release();
}

}  // namespace

// Tearing down a room unschedules its objects one by one; what is left must keep its order,
// its timers and its counts through the sweeps that follow, and a node scheduled again after
// being unscheduled starts afresh.
TEST(SchedulerBookkeepingTest, ManyTargetsLeavingKeepTheRestInOrder) {
    Director::instance().reset();
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    std::vector<std::string> log;
    std::vector<UpdateLogger*> nodes;
    int fired = 0;
    for (int i = 0; i < 300; ++i) {
        UpdateLogger* n = UpdateLogger::create(&log, std::to_string(i));
        scene->addChild(n);
        // Spreads the nodes over three priorities, 100 to each, so neighbours in the list of nodes
        // are not neighbours in the order of updates.
        n->scheduleUpdateWithPriority(i % 3);
        n->scheduleOnce([&fired](float) { ++fired; }, 0.0f, "next");
        n->schedule([](float) {}, 0.0f, Scheduler::kForever, 0.0f, "always");
        nodes.push_back(n);
    }
    Scheduler& scheduler = Director::instance().scheduler();
    // Drops the even half. The gaps fall throughout the schedule, which is where a clean-up could
    // disturb the order of the others.
    for (int i = 0; i < 300; i += 2) {
        nodes[size_t(i)]->unscheduleAllCallbacks();
        nodes[size_t(i)]->unscheduleUpdate();  // nothing left to drop
    }
    nodes[1]->unschedule("always");
    // 150 odd nodes keep their update. They have two timers each, 300 in all, less the one just
    // taken from node 1.
    EXPECT_EQ(scheduler.updateCount(), 150u);
    EXPECT_EQ(scheduler.timerCount(), 299u);
    EXPECT_FALSE(scheduler.isScheduled(nodes[0], "next"));
    EXPECT_FALSE(scheduler.isUpdateScheduled(nodes[0]));
    EXPECT_TRUE(scheduler.isScheduled(nodes[3], "always"));
    EXPECT_FALSE(scheduler.isScheduled(nodes[1], "always"));

    // Node 0 comes back: last among its priority.
    nodes[0]->scheduleUpdateWithPriority(0);
    Director::instance().runFrames(1);
    // Odd nodes by priority, then by number: 3, 9, 15 and so on for priority 0, followed by the
    // returned node 0, then priorities 1 and 2.
    std::vector<std::string> expected;
    for (int priority = 0; priority < 3; ++priority) {
        for (int i = 1; i < 300; i += 2) {
            if (i % 3 == priority) {
                expected.push_back(std::to_string(i));
            }
        }
        if (priority == 0) {
            expected.push_back("0");
        }
    }
    EXPECT_EQ(log, expected);
    // Node 0 got its update back but not its timers, so just the 150 odd nodes fire. Those
    // one-time calls are then gone, which leaves 299 − 150 = 149.
    EXPECT_EQ(fired, 150);
    EXPECT_EQ(scheduler.timerCount(), 149u);
    // The nodes and callbacks point at locals of this test, so they are let go before those leave
    // scope.
    Director::instance().reset();
    EXPECT_EQ(scheduler.updateCount(), 0u);
    EXPECT_EQ(scheduler.timerCount(), 0u);
}
