/*
 * Checks how the director changes scenes, runs frames and draws, mostly by comparing a log of
 * life-cycle calls with the expected sequence. Push, pop and replace merely request a change, so
 * the tests step a frame before looking at the result. Logging scenes append to the fixture's log,
 * which is cleared between phases so that each comparison covers one change. Transitions are
 * scenes too: they sit on the stack while they run, then hand over to their incoming scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTest.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/schedule/Scheduler.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Each override calls the base first and logs afterwards, so an entry means that the base part of
// that step is already done.
class LoggingScene : public Scene {
public:
    // The log is borrowed and must outlive the scene. The scene is returned autoreleased, so a
    // test that looks at it after the director has let go needs a reference of its own.
    static LoggingScene* create(Log* log, const std::string& name) {
        auto* s = new LoggingScene(log);
        s->setName(name);
        return autoreleasedOrNull(s, s->init());
    }
    void onEnter() override {
        Scene::onEnter();
        _log->push_back(getName() + ".enter");
    }
    void onEntryFinished() override {
        Scene::onEntryFinished();
        _log->push_back(getName() + ".entered");
    }
    void onExitStarted() override {
        Scene::onExitStarted();
        _log->push_back(getName() + ".exiting");
    }
    void onExit() override {
        Scene::onExit();
        _log->push_back(getName() + ".exit");
    }
    void cleanup() override {
        Scene::cleanup();
        _log->push_back(getName() + ".cleanup");
    }

private:
    explicit LoggingScene(Log* log) : _log(log) {}
    Log* _log;
};

// A transition that finishes itself after its duration.
class TimedTransition : public TransitionScene {
public:
    static TimedTransition* create(float duration, Scene* in) {
        auto* t = new TimedTransition();
        return autoreleasedOrNull(t, t->initWithDuration(duration, in));
    }
    void onEnter() override {
        TransitionScene::onEnter();
        // The timer is set on entering, so the duration counts from the frame in which the
        // transition takes over, not from its creation.
        scheduleOnce([this](float) { finish(); }, getDuration(), "finish");
    }
};

class DirectorTest : public EngineTest {
protected:
    Director& director = Director::instance();
    Log log;
};

TEST_F(DirectorTest, RunPushPopReplaceSendTheLifeCycleInOrder) {
    LoggingScene* a = LoggingScene::create(&log, "a");
    director.runWithScene(a);
    EXPECT_EQ(log, (Log{"a.enter", "a.entered"})) << "the first scene starts at once";
    EXPECT_EQ(director.getRunningScene(), a);

    log.clear();
    LoggingScene* shop = LoggingScene::create(&log, "shop");
    director.pushScene(shop);
    EXPECT_EQ(director.getRunningScene(), a) << "changes wait for the frame";
    director.stepFrame();
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "shop.enter", "shop.entered"}))
        << "the covered scene exits without clean-up";
    // The depth counts the covered scene as well as the running one: a and shop make 2.
    EXPECT_EQ(director.sceneStackDepth(), 2u);

    log.clear();
    director.popScene();
    director.stepFrame();
    // The popped scene is cleaned up before the one underneath enters again. That one was never
    // cleaned up, so it can carry on.
    EXPECT_EQ(log, (Log{"shop.exiting", "shop.exit", "shop.cleanup", "a.enter", "a.entered"}));
    EXPECT_EQ(director.getRunningScene(), a);

    log.clear();
    LoggingScene* b = LoggingScene::create(&log, "b");
    director.replaceScene(b);
    director.stepFrame();
    EXPECT_EQ(log, (Log{"a.exiting", "a.exit", "a.cleanup", "b.enter", "b.entered"}));
    // Replacing swaps the top of the stack, so the depth stays 1 and the old scene is cleaned up,
    // unlike one that is covered.
    EXPECT_EQ(director.sceneStackDepth(), 1u);

    log.clear();
    director.popScene();  // nothing underneath: ignored
    director.stepFrame();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(director.getRunningScene(), b);
}

TEST_F(DirectorTest, PoppedSceneRunsAgainAfterBeingPaused) {
    Scene* room = Scene::create();
    director.runWithScene(room);
    int ticks = 0;
    // Interval 0 ticks once per frame, and 1000 repeats are far more than the test uses up.
    room->schedule([&](float) { ++ticks; }, 0, 1000, 0, "tick");
    director.runFrames(1);
    room->pause();  // the room is paused before the shop is pushed over it
    director.pushScene(Scene::create());
    director.runFrames(3);
    EXPECT_EQ(ticks, 1);
    director.popScene();
    director.runFrames(3);
    // One tick came before the push. Of the three frames after the pop, the one that makes the
    // change adds none and the other two add one each: 1 + 2 = 3.
    EXPECT_EQ(ticks, 3) << "entering again resumes it without an explicit resume";
}

TEST_F(DirectorTest, ReplacedSceneLosesItsTimersAndPushedSceneKeepsThem) {
    Scene* a = Scene::create();
    director.runWithScene(a);
    int aTicks = 0;
    a->schedule([&](float) { ++aTicks; }, 0, 1000, 0, "tick");
    director.pushScene(Scene::create());
    director.runFrames(1);
    EXPECT_TRUE(a->isScheduled("tick"));
    director.popScene();
    director.runFrames(1);
    director.replaceScene(Scene::create());
    // Must come before the frame that carries out the replacement: that frame drops the scene, and
    // isScheduled() is asked afterwards. The release below balances it.
    a->retain();
    director.runFrames(1);
    EXPECT_FALSE(a->isScheduled("tick"));
    a->release();
}

TEST_F(DirectorTest, TransitionTellsBothScenesAtStartAndEnd) {
    LoggingScene* a = LoggingScene::create(&log, "a");
    director.runWithScene(a);
    log.clear();
    LoggingScene* b = LoggingScene::create(&log, "b");
    // Must be created while a is running, because the transition takes its outgoing scene from the
    // director.
    TimedTransition* t = TimedTransition::create(0.5f, b);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getOutScene(), a) << "the running scene becomes the outgoing one";
    director.replaceScene(t);
    director.stepFrame();
    // At the start each scene gets half of its calls: a begins to exit and b enters. Both count as
    // running until the transition ends.
    EXPECT_EQ(log, (Log{"a.exiting", "b.enter"}));
    EXPECT_EQ(director.getRunningScene(), t);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());

    log.clear();
    // The change frame is already behind. At 1/60 s a frame, 0.5 s is 30 frames: 29 pass silently
    // and the 30th finishes.
    director.runFrames(29);
    EXPECT_TRUE(log.empty());
    director.runFrames(1);
    // The other halves follow at the end. The transition itself leaves the stack, so b takes its
    // place and the depth is 1.
    EXPECT_EQ(log, (Log{"a.exit", "a.cleanup", "b.entered"}));
    EXPECT_EQ(director.getRunningScene(), b);
    EXPECT_EQ(director.sceneStackDepth(), 1u);
}

TEST_F(DirectorTest, PushedTransitionKeepsTheCoveredSceneForPop) {
    LoggingScene* a = LoggingScene::create(&log, "a");
    director.runWithScene(a);
    LoggingScene* shop = LoggingScene::create(&log, "shop");
    director.pushScene(TimedTransition::create(0.1f, shop));
    // One frame for the push, six for 0.1 s at 1/60 s each, and one to spare.
    director.runFrames(8);
    EXPECT_EQ(director.getRunningScene(), shop);
    // The log has not been cleared since the start, so this covers the whole transition. A
    // clean-up here would strip a scene that the pop below brings back.
    EXPECT_EQ(std::count(log.begin(), log.end(), "a.cleanup"), 0);
    log.clear();
    director.popScene();
    director.stepFrame();
    EXPECT_EQ(log, (Log{"shop.exiting", "shop.exit", "shop.cleanup", "a.enter", "a.entered"}));
}

TEST_F(DirectorTest, TransitionReplacedBeforeItEndsTakesItsIncomingSceneWithIt) {
    LoggingScene* a = LoggingScene::create(&log, "a");
    director.runWithScene(a);
    RefPtr<LoggingScene> keepA(a);  // looked at after the transition that held them is gone
    RefPtr<LoggingScene> b = LoggingScene::create(&log, "b");
    director.replaceScene(TimedTransition::create(1.0f, b));
    // Ten frames are well short of the 1 s duration, so the transition is still under way when it
    // is replaced.
    director.runFrames(10);
    log.clear();
    LoggingScene* c = LoggingScene::create(&log, "c");
    director.replaceScene(c);
    director.stepFrame();
    // There is no second "a.exiting": a was told that when the transition began, and that entry
    // has been cleared. Both scenes are shut down completely before c enters.
    EXPECT_EQ(log, (Log{"b.exiting", "b.exit", "b.cleanup", "a.exit", "a.cleanup", "c.enter",
                        "c.entered"}));
    EXPECT_FALSE(b->isRunning());
    EXPECT_FALSE(a->isRunning());
    EXPECT_EQ(director.getRunningScene(), c);
}

TEST_F(DirectorTest, TransitionNeedsAnIncomingScene) {
    // With a scene running there is an outgoing one, which leaves the null incoming scene as the
    // reason for the refusal.
    director.runWithScene(Scene::create());
    EXPECT_EQ(TransitionScene::create(1.0f, nullptr), nullptr);
}

TEST_F(DirectorTest, StoppedAnimationRunsNoFrames) {
    Scene* a = Scene::create();
    director.runWithScene(a);
    int ticks = 0;
    a->schedule([&](float) { ++ticks; }, 0, 1000, 0, "tick");
    director.stopAnimation();
    director.runFrames(5);
    EXPECT_EQ(ticks, 0);
    // Starting the first scene is not a frame, and neither is a call made while stopped. After the
    // restart the count is therefore exactly 5.
    EXPECT_EQ(director.frameCount(), 0u);
    director.startAnimation();
    director.runFrames(5);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(director.frameCount(), 5u);
}

TEST_F(DirectorTest, ClearColourAndDesignSize) {
    director.setDesignSize({480, 270});
    director.setClearColor({0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(director.getWinSize(), Size(480, 270));
    EXPECT_EQ(director.getClearColor(), ColorRGBA(0.1f, 0.2f, 0.3f, 1));
    // A scene takes its size from the director when it is created, so the design size has to be
    // set first.
    EXPECT_EQ(Scene::create()->getContentSize(), Size(480, 270));
}

}  // namespace

namespace {

// The overlay (a paused game's notice) is drawn over the scene; redrawing shows the frame again
// without the game moving on.
TEST_F(DirectorTest, AnOverlayIsDrawnOverTheSceneAndRedrawingDoesNotAdvanceTheGame) {
    Director& director = Director::instance();
    Scene* scene = Scene::create();
    Sprite* inScene = Sprite::create();
    inScene->setTextureRect(Rect(0, 0, 4, 4));
    inScene->setColor(ColorRGB(255, 0, 0));
    scene->addChild(inScene);
    int updates = 0;
    scene->schedule([&updates](float) { ++updates; }, 0.0f, Scheduler::kForever, 0.0f, "count");
    director.runWithScene(scene);
    director.stepFrame();
    // Copied as a number before the overlay exists, as the baseline for the two comparisons below.
    const size_t sceneQuads = director.lastDrawList().quadCount();
    ASSERT_EQ(updates, 1);

    // The notice is not a child of any node, so this reference keeps it alive for the test.
    RefPtr<Sprite> notice(Sprite::create());
    notice->setTextureRect(Rect(0, 0, 8, 8));
    notice->setColor(ColorRGB(0, 0, 255));
    director.setOverlay(notice.get());
    const uint64_t frames = director.frameCount();
    director.redraw();
    director.redraw();
    EXPECT_EQ(updates, 1) << "nothing runs";
    EXPECT_EQ(director.frameCount(), frames);
    const DrawList& drawn = director.lastDrawList();
    ASSERT_EQ(drawn.quadCount(), sceneQuads + 1);
    // The scene's sprite is pure red with blue 0, so a last vertex with blue 255 can come from
    // nothing but the notice.
    EXPECT_EQ(drawn.vertices().back().b, 255) << "the overlay last, on top";

    director.setOverlay(nullptr);
    director.redraw();
    EXPECT_EQ(director.lastDrawList().quadCount(), sceneQuads);
}

}  // namespace
