/*
 * Takes one application object through launch, background, foreground and quit, and checks what
 * each leaves in the settings store, the director and the recorded audio. The "CurrentLevel" key
 * decides which level a launch plays, so tests store a name there first and read it back later to
 * see whether a call kept, erased or rewrote it. The director and the global data are shared
 * instances that outlive a single launch.
 */
#include "app/ZUApplication.h"

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "level/BWLevel.h"
#include "scenes/ZUGameScenePlay.h"
#include "state/ZUGlobalData.h"

namespace {

using engine::AudioCall;

// Levels from tests/data/play (level1 and level2 exist; no sprite sheet), settings in memory.
class ZUApplicationTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(BOPWICK_TEST_DATA "/play");
    }

    // A failed ASSERT returns from this helper only, not from the test that called it, so several
    // tests check the level or the scene for null before using it.
    void launch() { ASSERT_TRUE(_app.applicationDidFinishLaunching(engine::Size(1280, 720))); }

    static const BWLevel* currentLevel() { return ZUTestGameState::currentLevel(); }

    ZUApplication _app;
};

TEST_F(ZUApplicationTest, FirstLaunchPlaysTheFirstRoomOfLevelOne) {
    launch();
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getWinSize(), engine::Size(640, 360));
    EXPECT_FLOAT_EQ(director.getAnimationInterval(), 1.0f / 60.0f);
    EXPECT_EQ(_settings->getString("CurrentLevel"), "level1");

    ASSERT_NE(currentLevel(), nullptr);
    EXPECT_EQ(currentLevel()->_filename, "res/Levels/XML/level1.xml");
    auto* scene = dynamic_cast<ZUGameScenePlay*>(director.getRunningScene());
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->_room, currentLevel()->_rooms.at(0));

    std::vector<std::string> preloaded = _audio->preloaded();
    EXPECT_EQ(preloaded, std::vector<std::string>(ZUApplication::kPreloadedEffects.begin(),
                                                  ZUApplication::kPreloadedEffects.end()));
}

TEST_F(ZUApplicationTest, TheStoredLevelIsTrustedOnlyWhenItIsALevelName) {
    struct Case {
        const char* stored;
        const char* played;
    };
    // The name is checked, not whether its file exists: level7 has no file in the fixture and is
    // still kept, while the path and level17 both fall back to level1, which also replaces them in
    // the store.
    for (const Case& c : {Case{"level2", "level2"}, Case{"level7", "level7"},
                          Case{"../../etc/passwd", "level1"}, Case{"level17", "level1"}}) {
        SCOPED_TRACE(c.stored);
        _settings->setString("CurrentLevel", c.stored);
        launch();
        ASSERT_NE(currentLevel(), nullptr);
        EXPECT_EQ(currentLevel()->_filename, ZUGlobalData::levelFilename(c.played));
        EXPECT_EQ(_settings->getString("CurrentLevel"), c.played);
        engine::Director::instance().reset();
    }
}

TEST_F(ZUApplicationTest, ALevelWithoutRoomsRunsAnEmptySceneInsteadOfCrashing) {
    _settings->setString("CurrentLevel", "level7");  // no such file in the fixture
    launch();
    engine::Scene* running = engine::Director::instance().getRunningScene();
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(dynamic_cast<ZUGameScenePlay*>(running), nullptr);
    engine::Director::instance().runFrames(3);
}

TEST_F(ZUApplicationTest, BackgroundDropsTheLevelKeyAndForegroundWritesItBack) {
    _settings->setString("CurrentLevel", "level2");
    launch();
    ZUGlobalData::getInstance()->_coins = 123;

    _app.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::instance().isAnimating());
    // With the key gone, a process that ends in the background starts at level1 next time, as on a
    // first launch.
    EXPECT_FALSE(_settings->hasKey("CurrentLevel"));
    EXPECT_EQ(ZUGlobalData::decodeCoins(_settings->getString(ZUGlobalData::kCoinsKey)), 123);
    EXPECT_EQ(_audio->calls().back().kind, AudioCall::Kind::pauseMusic);

    _app.applicationWillEnterForeground();
    EXPECT_TRUE(engine::Director::instance().isAnimating());
    // The key was erased above, so the name has to come from what is still in memory, not from the
    // store.
    EXPECT_EQ(_settings->getString("CurrentLevel"), "level2");
}

// Quitting is not being ended in the background: from play or from a pause, the level and the
// coins of the moment are what the next start finds.
TEST_F(ZUApplicationTest, QuittingKeepsTheLevelAndTheCoinsEvenFromThePause) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "from the pause" : "from play");
        _settings->setString("CurrentLevel", "level2");
        launch();
        // The two passes use different amounts, so coins saved by the first pass cannot satisfy
        // the check in the second.
        ZUGlobalData::getInstance()->_coins = paused ? 7 : 5;
        if (paused) {
            _app.applicationDidEnterBackground();
        }
        // Counted after the pause, so a flush made on entering the background does not help:
        // quitting has to flush by itself.
        const size_t flushes = _settings->flushCount();
        _app.applicationWillTerminate();
        EXPECT_EQ(_settings->getString("CurrentLevel"), "level2");
        EXPECT_EQ(ZUGlobalData::decodeCoins(_settings->getString(ZUGlobalData::kCoinsKey)),
                  paused ? 7 : 5);
        EXPECT_GT(_settings->flushCount(), flushes);
    }
}

// Past the last level the game is finished: the credits let go of the level, so neither a
// pause and a return nor a quit during them saves it, and the next start is level 1.
TEST_F(ZUApplicationTest, DuringTheCreditsNeitherAPauseNorAQuitSavesTheFinishedLevel) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused and back" : "quit");
        restart();
        useFiles(BOPWICK_TEST_DATA "/play");
        _settings->setString("CurrentLevel", "level2");
        launch();
        step();
        ZUGlobalData::getInstance()->_coins = 9;
        ZUGlobalData::getInstance()->gotoNextLevel();  // no level 3 here: the credits
        step(2);
        if (paused) {
            _app.applicationDidEnterBackground();
            _app.applicationWillEnterForeground();
        }
        _app.applicationWillTerminate();
        // level2 was in the store before the launch, so its absence shows that it was removed, not
        // just left unwritten.
        EXPECT_FALSE(_settings->hasKey("CurrentLevel"));
        EXPECT_EQ(ZUGlobalData::decodeCoins(_settings->getString(ZUGlobalData::kCoinsKey)), 9);
    }
}

// Nothing was launched, so there is no current level to take a name from, and returning must not
// create the key.
TEST_F(ZUApplicationTest, ForegroundWithoutALevelLeavesTheStoreAlone) {
    _app.applicationWillEnterForeground();
    EXPECT_FALSE(_settings->hasKey("CurrentLevel"));
}

// Whatever stands before the level folder is ignored, but both the folder and the extension must
// be present; if either is missing the result is an empty string.
TEST_F(ZUApplicationTest, TheLevelNameIsTheTextBetweenFolderAndExtension) {
    EXPECT_EQ(ZUApplication::levelNameFromFilename("res/Levels/XML/level12.xml"), "level12");
    EXPECT_EQ(ZUApplication::levelNameFromFilename("/data/res/Levels/XML/level3.xml"), "level3");
    EXPECT_EQ(ZUApplication::levelNameFromFilename("res/Levels/XML/level3"), "");
    EXPECT_EQ(ZUApplication::levelNameFromFilename("level3.xml"), "");
}

}  // namespace
