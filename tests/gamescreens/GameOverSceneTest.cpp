// The game-over room and the credits, with the built sheet on a 640 × 360 window: the
// questions and their answers by level and coins, the level-1 screen, the share reward, the
// count of game overs, the coins that a game over keeps, and the credits' column and scroll.
// Screenshots: /tmp/bopwick_game_over_level1.png, /tmp/bopwick_game_over_room.png and
// /tmp/bopwick_credits.png.
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "PlayFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/null/NullShareService.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionScene.h"
#include "engine/schedule/Scheduler.h"
#include "engine/sdl/SdlImageFiles.h"
#include "scenes/ZUCreditsScene.h"
#include "scenes/ZUGameOverScene.h"
#include "ui/ZUAlertBox.h"
#include "ui/ZUBMFont.h"
#include "world/eZUCollectableItem.h"

namespace {

using engine::Vec2;

// Every level name reads the play fixture's level 1, so that any level number can be lost;
// the shared storage is a folder of the test's own.
class AnyLevelFiles : public PlayFiles {
public:
    // The folder is handed back as it stands by externalStorageDirectory(), so a test chooses here
    // where the share picture may be written.
    explicit AnyLevelFiles(std::string external) : _external(std::move(external)) {}

    // Only the prefix is compared, so level2, level7 and level16 all load the same XML and differ
    // only in their number. Every other name goes on to the play fixture's own lookup.
    std::string fullPath(const std::string& name) const override {
        if (name.starts_with("res/Levels/XML/level")) {
            // BOPWICK_TEST_DATA has to be a string literal macro: the compiler joins it to the
            // path that follows.
            return BOPWICK_TEST_DATA "/play/res/Levels/XML/level1.xml";
        }
        return PlayFiles::fullPath(name);
    }
    std::string externalStorageDirectory() const override { return _external; }

private:
    std::string _external;
};

// A case puts a lost game into the settings and the global data with gameOverOn, acts through
// enterDoor, tap or share, and follows the way back with backInTheGame. Tables call restart()
// between their rows, so that no row sees the coins, counts or files of the one before.
class GameOverSceneTest : public PlayFixture {
protected:
    // The base goes first because setUpGame() already uses what it prepares, such as the screen
    // whose renderer decides whether the sheet is loaded.
    void SetUp() override {
        PlayFixture::SetUp();
        setUpGame();
    }

    // Also what restart() sets up again for the next case of a table.
    void setUpGame() override {
        // The process id keeps two runs of the tests at the same time out of each other's folder.
        _folder = std::filesystem::path(::testing::TempDir()) /
                  ("bopwick_game_over_" + std::to_string(::getpid()));
        // Emptied before it is made, since a restart() comes here again in mid-test and must not
        // find the settings file or share picture of the previous row. The second call creates
        // both the folder and "external" inside it.
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder / "external");
        useFiles(std::make_unique<AnyLevelFiles>((_folder / "external").string()));
        auto share = std::make_unique<engine::NullShareService>();
        // The plain pointer is taken before the move, after which the platform owns the service.
        // Every pass through here replaces it, so a test must read _share afresh after restart()
        // and not keep a copy.
        _share = share.get();
        engine::Platform::instance().setShare(std::move(share));
        // Set before any scene is created: the layout checks expect positions as fractions of
        // kWidth and kHeight.
        engine::Director::instance().setDesignSize(engine::Size(kWidth, kHeight));
        // Textures made before the screen opens would have no pictures on it.
        if (_screen.renderer() != nullptr) {
            // A failed ASSERT leaves only this function, not the test that called it, so the test
            // would carry on without its sheet.
            ASSERT_GT(loadSheet(), 0u);
        }
    }

    // The base is torn down while the folder still exists, so that nothing it closes finds its
    // files gone.
    void TearDown() override {
        PlayFixture::TearDown();
        std::filesystem::remove_all(_folder);
    }

    // The game lost on `level` with `coins`: the game-over room running, its entry over.
    ZUGameOverScene* gameOverOn(int level, int coins, const char* storedName = nullptr) {
        const std::string name = "level" + std::to_string(level);
        // The stored name and the level in the global data can be set apart: with storedName
        // given, the setting holds that name while the game still counts as lost on `level`.
        // Without it both name the same level.
        _settings->setString(ZUGlobalData::kCurrentLevelKey,
                             storedName != nullptr ? storedName : name.c_str());
        ZUGlobalData* globals = ZUGlobalData::getInstance();
        // Settings and globals are all filled before create(), so the scene finds the lost level,
        // the coins and the score at whatever point it reads them.
        globals->setCurrentLevel(BWLevel::levelWithFilename(ZUGlobalData::levelFilename(name)));
        globals->_coins = coins;
        globals->_lives = 0;
        // The share text shows this score as 120pts, ten times the number held here.
        globals->_score = 12;
        ZUGameOverScene* scene = ZUGameOverScene::create();
        if (scene == nullptr) {
            // Passed on to the caller, whose ASSERT_NE then ends the test; an ASSERT cannot be
            // used in a function that returns a value.
            return nullptr;
        }
        engine::Director::instance().runWithScene(scene);
        step(2);
        return scene;
    }

    // Looks at direct children only and returns the first box found, or nullptr if no question is
    // open. The scene keeps ownership, so the pointer is of no use once the box has closed.
    static ZUAlertBox* alertOf(const engine::Node& scene) {
        for (engine::Node* child : scene.getChildren()) {
            if (auto* box = dynamic_cast<ZUAlertBox*>(child)) {
                return box;
            }
        }
        return nullptr;
    }

    // As a press of the box's button does.
    static void answer(ZUAlertBox* box, int button) {
        // The callback runs while the box is still open, and only then is it closed. In the tables
        // 1 stands for the first button, such as "GO!", and 0 for the second, which refuses.
        box->_callback(box, button);
        box->close();
    }

    // The play scene that a return into the game fades to, once it shows.
    static ZUGameScenePlay* backInTheGame(const engine::Scene* gameOver) {
        // The game-over scene is ruled out by its address, so the wait cannot end on the scene
        // being left. If no other play scene runs within 200 steps the result is nullptr, which
        // callers assert on.
        const bool shown =
            stepUntil([&] { return playScene() != nullptr && playScene() != gameOver; }, 200);
        return shown ? playScene() : nullptr;
    }

    // Began and ended carry the same id and go straight to the dispatcher, with no step between
    // them. The point lies near the middle of the 640 × 360 window, well away from the share
    // button, which stands at 0.13 of the height, about 47, on the level-1 screen.
    static void tap() {
        engine::Touch touch;
        touch.id = 7;
        touch.location = Vec2(320, 200);
        engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
        dispatcher.dispatchTouchesBegan({touch});
        dispatcher.dispatchTouchesEnded({touch});
    }

    std::filesystem::path _folder;
    engine::NullShareService* _share = nullptr;
};

// --- The doors' questions -------------------------------------------------------------------

TEST_F(GameOverSceneTest, TheDoorsAskByLevelAndCoinsAndTheAnswerDecidesWhereTheGameGoesOn) {
    // One row is one visit to a door. coinsAfter also chooses the branch: at -1 the test expects
    // the scene to stay and levelAfter is not read, otherwise levelAfter must name a level.
    struct Case {
        const char* what;
        int level;
        int coins;
        int door;  // 14 return, 15 start over
        int tag;
        const char* message;
        const char* button1;
        const char* button2;
        int answer;      // the button pressed
        int coinsAfter;  // -1: the game does not go on
        const char* levelAfter;
    };
    // The rows cover both sides of the price. At level 7 it is 60: 80 coins leave 20, while 50
    // bring the refusal with an empty first button. At level 2 it is 10, and exactly 10 is enough
    // and leaves 0. Starting over is free, so 33 stay 33.
    const std::vector<Case> cases = {
        {"level 7, 80 coins: GO!", 7, 80, 14, ZUGameOverScene::kReturnTag,
         "You have 80 Coins. Exchange 60 Coins to return to Level 7?", "GO!", "No thanks", 1, 20,
         "level7"},
        {"level 7, 80 coins: no thanks", 7, 80, 14, ZUGameOverScene::kReturnTag,
         "You have 80 Coins. Exchange 60 Coins to return to Level 7?", "GO!", "No thanks", 0, -1,
         nullptr},
        {"level 7, 50 coins: not enough", 7, 50, 14, ZUGameOverScene::kReturnNotEnoughTag,
         "You can return to Level7 for 60 coins but you don't have enough!", "", "cancel", 0, -1,
         nullptr},
        {"level 2, exactly 10 coins", 2, 10, 14, ZUGameOverScene::kReturnTag,
         "You have 10 Coins. Exchange 10 Coins to return to Level 2?", "GO!", "No thanks", 1, 0,
         "level2"},
        {"level 12: start over", 12, 33, 15, ZUGameOverScene::kStartOverTag,
         ZUGameOverScene::kStartOverMessage, "start over", "cancel", 1, 33, "level1"},
        {"level 12: start over, cancelled", 12, 33, 15, ZUGameOverScene::kStartOverTag,
         ZUGameOverScene::kStartOverMessage, "start over", "cancel", 0, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        restart();
        // Fetched after restart(), and the count of game overs noted before the scene exists, so
        // that the checks below compare against this row's own start.
        ZUGlobalData* globals = ZUGlobalData::getInstance();
        const int gameOvers = globals->_gameOvers;
        ZUGameOverScene* scene = gameOverOn(c.level, c.coins);
        ASSERT_NE(scene, nullptr);
        ASSERT_FALSE(scene->isStillScreen());
        scene->_player->setAlive(false);  // as the jump into the door leaves him

        scene->enterDoor(c.door);
        // The second door must change nothing: the tag, title and message checked below are still
        // those of c.door.
        scene->enterDoor(c.door == 14 ? 15 : 14);  // the other door, at the same time
        ZUAlertBox* box = alertOf(*scene);
        ASSERT_NE(box, nullptr);
        // Counted by hand because alertOf stops at the first box and would not notice a second.
        size_t boxes = 0;
        for (engine::Node* child : scene->getChildren()) {
            boxes += dynamic_cast<ZUAlertBox*>(child) != nullptr ? 1 : 0;
        }
        EXPECT_EQ(boxes, 1u) << "one question at a time";
        EXPECT_EQ(box->getTag(), c.tag);
        EXPECT_EQ(box->_messageLabel->getString(), c.message);
        EXPECT_EQ(box->_titleLabel->getString(),
                  c.door == 14 ? ZUGameOverScene::kReturnTitle : ZUGameOverScene::kStartOverTitle);
        EXPECT_EQ(box->_button1Label->getString(), c.button1);
        EXPECT_EQ(box->_button2Label->getString(), c.button2);
        EXPECT_EQ(box->getLocalZOrder(), ZUGameOverScene::kAlertZOrder);
        EXPECT_TRUE(scene->_isAlertOpen);

        answer(box, c.answer);
        EXPECT_TRUE(scene->_player->isAlive()) << "back in play whatever the answer";
        EXPECT_FALSE(scene->_isAlertOpen);
        if (c.coinsAfter < 0) {
            // Thirty steps give a wrongly started change of scene time to show itself before the
            // scene, the coins and the count are compared.
            step(30);
            EXPECT_EQ(engine::Director::instance().getRunningScene(), scene) << "nothing else";
            EXPECT_EQ(globals->_coins, c.coins);
            EXPECT_EQ(globals->_gameOvers, gameOvers);
            continue;
        }
        // These values are checked right after the answer, before any step: the new game is set up
        // and saved at once, not when the fade is over.
        EXPECT_EQ(globals->_lives, 3);
        EXPECT_EQ(globals->_score, 0);
        EXPECT_EQ(globals->_coins, c.coinsAfter);
        EXPECT_EQ(globals->_gameOvers, gameOvers + 1);
        // The setting holds the coins in an encoded form, so it is read back through decodeCoins
        // and not compared as text.
        EXPECT_EQ(ZUGlobalData::decodeCoins(_settings->getString(ZUGlobalData::kCoinsKey)),
                  c.coinsAfter)
            << "saved as the game goes on";
        EXPECT_TRUE(scene->isPaused());
        ZUGameScenePlay* next = backInTheGame(scene);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(globals->_currentLevel->_filename, ZUGlobalData::levelFilename(c.levelAfter));
        // Compares addresses: the new scene plays the room object held by the current level, not a
        // copy of it.
        EXPECT_EQ(next->_room, globals->_currentLevel->_rooms.at(0)) << "from its first room";
    }
}

// The room of level 2 and later, and the level-1 screen, whatever name the settings hold.
TEST_F(GameOverSceneTest, FromLevelTwoOnARoomWithDoorsElseAStillScreen) {
    struct Case {
        const char* stored;
        bool room;
    };
    // The rows stand on both sides of the accepted range. level2 and level16 are its ends; level0,
    // level1 and level17 lie outside. "level02" has a leading zero and "../../level3" has a path
    // in front, so neither passes for a level even though a valid number can be read in it.
    for (const Case& c : {Case{"level2", true}, Case{"level16", true}, Case{"level1", false},
                          Case{"level17", false}, Case{"level0", false}, Case{"level02", false},
                          Case{"../../level3", false}, Case{"", false}}) {
        SCOPED_TRACE(c.stored);
        restart();
        // The lost level is 5 in every row, so only the stored name can make the difference
        // between a room and a still screen.
        ZUGameOverScene* scene = gameOverOn(5, 0, c.stored);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->isStillScreen(), !c.room);
        const float W = kWidth;
        const float H = kHeight;
        if (!c.room) {
            EXPECT_EQ(scene->_player, nullptr);
            EXPECT_EQ(scene->_hudLayer, nullptr);
            EXPECT_EQ(scene->roomLayer(), nullptr);
            // The still screen runs no update of its own.
            EXPECT_FALSE(engine::Director::instance().scheduler().isUpdateScheduled(scene));
            EXPECT_EQ(scene->_titleLabel->getPosition(), Vec2(0.5f * W, 0.66f * H));
            EXPECT_EQ(scene->_scoreLabel->getPosition(), Vec2(0.5f * W, 0.5f * H));
            EXPECT_EQ(scene->_shareLabel->getPosition(), Vec2(0.5f * W, 0.22f * H));
            EXPECT_EQ(scene->_shareButton->getPosition(), Vec2(0.5f * W, 0.13f * H));
            // Calling the doors without a room must be harmless: there is no player to bring back
            // and no question may open.
            scene->enterDoor(14);
            scene->enterDoor(15);
            EXPECT_EQ(alertOf(*scene), nullptr) << "no doors";
            continue;
        }
        const BWRoom* room = scene->_gameOverRoom.get();
        ASSERT_NE(room, nullptr);
        // The checks go by index, so they also fix the order of the descriptors. 0 to 15 are the
        // floor, two cells apart from column 0 to 30, and 30 and 31 are the two doors, whose
        // texture indices 14 and 15 are the numbers that enterDoor takes. Putting a new object in
        // front would shift them all.
        ASSERT_EQ(room->_objDescs.size(), 34u);
        EXPECT_EQ(room->_objDescs[0]->_subBlockCoord, Vec2(0, 22));
        EXPECT_EQ(room->_objDescs[15]->_subBlockCoord, Vec2(30, 22));
        EXPECT_EQ(room->_objDescs[16]->_subBlockCoord, Vec2(1, 16));
        EXPECT_EQ(room->_objDescs[19]->_subBlockCoord, Vec2(29, 16));
        EXPECT_EQ(room->_objDescs[30]->_subBlockCoord, Vec2(1.5f, 11.25f));
        EXPECT_EQ(room->_objDescs[30]->_textureIndex, 14);
        EXPECT_EQ(room->_objDescs[31]->_subBlockCoord, Vec2(27.5f, 11.25f));
        EXPECT_EQ(room->_objDescs[31]->_textureIndex, 15);
        EXPECT_EQ(room->_objDescs[33]->_subBlockCoord, Vec2(26, 5));
        EXPECT_EQ(room->_startupPlayerSubblockPosition, Vec2(17, 13));
        EXPECT_EQ(scene->_startOverLabel->getString(), "START OVER");
        // Index 5 is the space after the five letters of START.
        EXPECT_EQ(scene->_startOverLabel->_lineBreaks, std::vector<int>{5}) << "in two lines";
        // The casts give the braced list a single element type, which the loop needs since labels
        // and buttons differ.
        for (engine::Node* behind : {static_cast<engine::Node*>(scene->_titleLabel),
                                     static_cast<engine::Node*>(scene->_shareButton),
                                     static_cast<engine::Node*>(scene->_returnLabel)}) {
            EXPECT_EQ(behind->getLocalZOrder(), -1);
        }
        EXPECT_EQ(scene->_shareButton->getPosition(), Vec2(0.5f * W, 0.5f * H));
        // Opacities run to 255: 153 is 60 percent of it and 51 is 20 percent.
        EXPECT_EQ(scene->_hudLayer->_padIdleOpacity, 153.0f);
        EXPECT_EQ(scene->_hudLayer->_buttonPressedOpacity, 51.0f);
    }
}

// Both kinds of input have to lead the same way out, so the whole case runs twice from a fresh
// start. The flag asserted before the input shows that the screen has begun to listen.
TEST_F(GameOverSceneTest, OnLevelOneATapOrAKeyAfterTheFadeStartsLevelOneWithTheCoinsKept) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "a key" : "a tap");
        restart();
        ZUGameOverScene* scene = gameOverOn(1, 14);
        ASSERT_NE(scene, nullptr);
        ASSERT_TRUE(scene->isStillScreen());
        ASSERT_TRUE(scene->_acceptsTapToRestart);
        if (byKey) {
            press(engine::GameButton::Jump);
            // The key stays down for one step so that a frame can see it; a tap needs none, as it
            // is dispatched directly.
            step();
            release(engine::GameButton::Jump);
        } else {
            tap();
        }
        // The stored level is gone as soon as the input is taken, before the fade has brought in
        // level 1.
        EXPECT_FALSE(_settings->hasKey(ZUGlobalData::kCurrentLevelKey));
        ZUGameScenePlay* next = backInTheGame(scene);
        ASSERT_NE(next, nullptr);
        ZUGlobalData* globals = ZUGlobalData::getInstance();
        EXPECT_EQ(globals->_currentLevel->_filename, ZUGlobalData::levelFilename("level1"));
        EXPECT_EQ(globals->_coins, 14);
        EXPECT_EQ(globals->_lives, 3);
    }
}

// The game over itself, from a real death: the coins taken since the last save are saved as
// the room opens, and stay after a return (less the price) or a start over.
TEST_F(GameOverSceneTest, CoinsTakenSinceTheLastSaveSurviveTheGameOver) {
    // Runs through both ways back, as they treat the coins differently: door 14 takes the price,
    // door 15 takes nothing.
    for (int door : {14, 15}) {
        SCOPED_TRACE(door);
        restart();
        // Settings in a real file take the place of the fixture's, so that the test can tell what
        // has been written from what is only held in memory.
        engine::Platform::instance().setSettings(
            std::make_unique<engine::FileSettings>(_folder.string()));
        // The fixture's pointer belongs to the settings just replaced, so it is cleared and not
        // left pointing at them. Until the next restart() the test goes through Platform instead.
        _settings = nullptr;
        // A new FileSettings is opened on every call, so the number comes from the file and not
        // from the values held by the running game.
        auto coinsInFile = [this] {
            return ZUGlobalData::decodeCoins(
                engine::FileSettings(_folder.string()).getString(ZUGlobalData::kCoinsKey));
        };
        // Stored before launch(), which has to start in this level. Level 2 is also the lowest one
        // whose game over has doors.
        engine::Platform::instance().settings().setString(ZUGlobalData::kCurrentLevelKey, "level2");
        launch();
        step(60);
        ZUGameScenePlay* play = playScene();
        ASSERT_NE(play, nullptr);
        ZUGlobalData* globals = ZUGlobalData::getInstance();
        // Twelve coins are enough for the price of 10 at level 2. The ASSERT after the loop also
        // proves that the count began at 0.
        for (int i = 0; i < 12; ++i) {
            play->_player->collectItem(kZUCollectableItemCoin);
        }
        ASSERT_EQ(globals->_coins, 12);
        // On the last life this death ends the game. The steps of dying are then called one after
        // the other, without waiting for the delays of play.
        globals->_lives = 1;
        play->_player->setAlive(false);
        play->dieDelayed();
        play->gotoRestartScene();
        step();
        // While the fade runs, the director's running scene is the transition, and the game-over
        // scene is reached as its incoming one.
        auto* fade =
            dynamic_cast<engine::TransitionScene*>(engine::Director::instance().getRunningScene());
        ASSERT_NE(fade, nullptr);
        EXPECT_EQ(fade->getDuration(), 3.75f);
        auto* gameOver = dynamic_cast<ZUGameOverScene*>(fade->getInScene());
        ASSERT_NE(gameOver, nullptr);
        EXPECT_TRUE(play->isPaused());
        EXPECT_EQ(coinsInFile(), 12) << "saved as the room opens";
        // The limit leaves a little room: 3.75 seconds are 225 frames at 60 a second. The doors
        // are tried only once the room itself is the running scene.
        ASSERT_TRUE(stepUntil(
            [&] { return engine::Director::instance().getRunningScene() == gameOver; }, 240));

        gameOver->enterDoor(door);
        ZUAlertBox* box = alertOf(*gameOver);
        ASSERT_NE(box, nullptr);
        answer(box, 1);
        ASSERT_NE(backInTheGame(gameOver), nullptr);
        // The return costs 10 at level 2, so 12 coins become 2; a start over keeps all 12.
        const int kept = door == 14 ? 2 : 12;
        EXPECT_EQ(globals->_coins, kept);
        step();
        EXPECT_EQ(coinsInFile(), kept);
    }
}

// --- The count of game overs ----------------------------------------------------------------

TEST_F(GameOverSceneTest, EachReturnCountsAGameOverAndTheTenthBringsTheReviewPrompt) {
    struct Case {
        int before;
        // Once the level's first room has come in. The game-over room is a room too: at 10 it
        // brings the prompt itself.
        int after;
        size_t prompts;
    };
    // From 0 and 8 the return adds one and no prompt comes. From 9 it makes 10, which brings the
    // prompt, and the count moves on to 11 so that the same 10 cannot ask again. From 10 the
    // prompt has come before the return: 11, and then 12 with the return, still with one prompt.
    for (const Case& c : {Case{0, 1, 0}, Case{8, 9, 0}, Case{9, 11, 1}, Case{10, 12, 1}}) {
        SCOPED_TRACE(c.before);
        restart();
        // The count goes into the settings first and resetGlobals() then takes it up from there;
        // the other way round the scene would start from the old count.
        _settings->setInteger(ZUGlobalData::kGameOversKey, c.before);
        ZUGlobalData::getInstance()->resetGlobals();
        ZUGameOverScene* scene = gameOverOn(1, 0);
        ASSERT_NE(scene, nullptr);
        tap();
        ASSERT_NE(backInTheGame(scene), nullptr);
        EXPECT_EQ(ZUGlobalData::getInstance()->_gameOvers, c.after);
        EXPECT_EQ(_settings->getInteger(ZUGlobalData::kGameOversKey), c.after);
        EXPECT_EQ(_prompt->showCount(), c.prompts);
    }
}

// --- Sharing --------------------------------------------------------------------------------

TEST_F(GameOverSceneTest, TheShareCarriesTheScoreAndOnlyTheFirstCompletedOneGivesCoins) {
    // Needed for the last check on the picture: with real image files the share writes a PNG that
    // can be found on disk.
    engine::Platform::instance().setImages(std::make_unique<engine::SdlImageFiles>());
    ZUGameOverScene* scene = gameOverOn(1, 5);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->_shareLabel->getString(), "share for 25 free coins!");
    scene->share(scene->_shareButton, engine::ButtonEvent::Ended);
    EXPECT_TRUE(_share->shared().empty()) << "only a touch that begins";

    struct Step {
        int state;
        int coins;
        bool rewarded;
    };
    // The steps build on one another in a single scene. States 0 and 4 leave the 5 coins alone,
    // the first 3 adds 25 and sets the flag, and the second 3 finds the flag set and leaves 30.
    ZUGlobalData* globals = ZUGlobalData::getInstance();
    for (const Step& s :
         {Step{0, 5, false}, Step{4, 5, false}, Step{3, 30, true}, Step{3, 30, true}}) {
        SCOPED_TRACE(s.state);
        // The answer is laid down before the share goes out, because the service replies within
        // the call: the coins are checked with no step in between.
        _share->answerWith(s.state);
        scene->share(scene->_shareButton, engine::ButtonEvent::Began);
        EXPECT_EQ(globals->_coins, s.coins);
        EXPECT_EQ(_settings->getBool(ZUGlobalData::kHadFreeShareCoinsKey), s.rewarded);
        EXPECT_EQ(ZUGlobalData::decodeCoins(_settings->getString(ZUGlobalData::kCoinsKey)),
                  s.coins);
    }
    // Copied out, so the checks do not depend on what the service holds later.
    const engine::ShareInfo info = *_share->lastShared();
    EXPECT_EQ(info.text,
              "Try to beat my score on Bopwick: 120pts !! #indiegame #indiedev #gamedev");
    EXPECT_EQ(info.title, "Bopwick");
    EXPECT_EQ(info.link, ZUGameOverScene::kStoreLink);
    EXPECT_EQ(info.platform, 1);
    EXPECT_TRUE(info.showDialog);
    EXPECT_EQ(info.imagePath, (_folder / "external" / "social_promo_image.png").string());
    EXPECT_TRUE(std::filesystem::exists(info.imagePath));

    // The label tells the next game over; an answer after the room has gone is not heard.
    restart();
    // Set before the scene is created, which is when the label's text is chosen.
    _settings->setBool(ZUGlobalData::kHadFreeShareCoinsKey, true);
    ZUGameOverScene* next = gameOverOn(1, 5);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_shareLabel->getString(), "share");
    // The flag is cleared again so that a reward would be possible. Left set, it would keep the
    // coins at 5 even if the old scene still heard the answer, and the check would prove nothing.
    _settings->setBool(ZUGlobalData::kHadFreeShareCoinsKey, false);
    // Drops the running scene with its listener; only after that does the service report a
    // completed share.
    engine::Director::instance().reset();
    step();
    _share->notify(3);
    EXPECT_EQ(ZUGlobalData::getInstance()->_coins, 5);
}

TEST_F(GameOverSceneTest, WithoutSharedStorageTheShareGoesOutWithoutAPicture) {
    // Takes the place of the files that setUpGame() installed, before the scene is made.
    useFiles(std::make_unique<AnyLevelFiles>(""));
    ZUGameOverScene* scene = gameOverOn(3, 0);
    ASSERT_NE(scene, nullptr);
    scene->share(scene->_shareButton, engine::ButtonEvent::Began);
    // The share itself must still go out; only its picture is left off.
    ASSERT_TRUE(_share->lastShared());
    EXPECT_EQ(_share->lastShared()->imagePath, "");
}

// --- The credits ----------------------------------------------------------------------------

TEST_F(GameOverSceneTest, TheCreditsColumnStandsWhereTheGapsPutIt) {
    // The scene is never run: the column is laid out in create(), so no step can have scrolled it
    // before it is measured.
    ZUCreditsScene* credits = ZUCreditsScene::create();
    ASSERT_NE(credits, nullptr);
    const std::vector<ZUCreditsScene::Item>& items = ZUCreditsScene::items();
    // Equal counts also let one index serve for both lists below; a picture left out would shift
    // every item after it.
    ASSERT_EQ(credits->_itemNodes.size(), items.size()) << "every picture is built";
    ASSERT_EQ(items.size(), 17u);
    // By hand, u = 640 / 512 = 1.25: labels are 11 high, pictures 64.
    const double u = 1.25;
    double y = 360.0 / 1.8;
    // Returns the item's y and then moves the shared y down past it, so the calls must follow the
    // order of the column. `blank` adds one more line height but not a second gap. The first item
    // stands at 200, is 11 × 3.5 × 1.25 = 48.125 high and has a gap of 21, which puts the next at
    // 130.875.
    auto text = [&](double scale, double gap, bool blank) {
        const double height = 11 * scale * u;
        const double at = y;
        y -= height + gap + (blank ? height : 0);
        return at;
    };
    // The 1.25 in the step down is spacing and has nothing to do with u: a picture of scale 1 is
    // 80 high and moves the column by 100.
    auto picture = [&](double scale) {
        const double height = 64 * scale * u;
        const double at = y;
        y -= height * 1.25;
        return at;
    };
    std::vector<double> expected;
    expected.push_back(text(3.5, 21, false));
    expected.push_back(text(1.8333334, 3.6666667, false));
    expected.push_back(text(1.5, 9, true));
    expected.push_back(text(1.8333334, 11, false));
    expected.push_back(text(1.5, 3, false));
    expected.push_back(text(1.25, 7.5, false));
    expected.push_back(text(1.25, 7.5, false));
    expected.push_back(text(1.25, 7.5, true));
    expected.push_back(text(1.5, 9, false));
    expected.push_back(text(1.25, 7.5, false));
    expected.push_back(text(1.25, 7.5, false));
    expected.push_back(text(1.25, 7.5, true));
    expected.push_back(picture(1.0));
    expected.push_back(text(1.8333334, 3.6666667, false));
    expected.push_back(text(1.5, 9, true));
    expected.push_back(text(1.8333334, 11, false));
    // The seventeenth item takes the y left by the sixteen before it, and nothing follows that
    // would need a step down.
    expected.push_back(y);
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(items[i].text);
        EXPECT_NEAR(credits->_itemNodes[i]->getPositionY(), expected[i], 1e-3);
        EXPECT_EQ(credits->_itemNodes[i]->getPositionX(), 320.0f);
    }
    EXPECT_NEAR(credits->_endY, y, 1e-3) << "the last item's y";
    // Checks the sum made here against a fixed number, so that a slip in the two lambdas would not
    // go unnoticed.
    EXPECT_NEAR(y, -435.54, 0.01);
}

TEST_F(GameOverSceneTest, TheCreditsScrollFasterWhileHeldAndEndOnceInTheGameOverScreen) {
    // Filled in first so that its removal, checked after the first step, can be seen to be the
    // work of the credits.
    _settings->setString(ZUGlobalData::kCurrentLevelKey, "level16");
    ZUCreditsScene* credits = ZUCreditsScene::create();
    ASSERT_NE(credits, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(credits);
    step();
    EXPECT_FALSE(_settings->hasKey(ZUGlobalData::kCurrentLevelKey));
    ASSERT_TRUE(_audio->lastMusic());
    EXPECT_EQ(_audio->lastMusic()->path, ZUCreditsScene::kMusic);

    struct Step {
        const char* what;
        void (*input)();
        float speed;
    };
    // `cancelled` counts only when `began` is false, so touch(false) lifts the finger and
    // touch(false, true) cancels it. All three events share one id and belong to the same finger.
    auto touch = [](bool began, bool cancelled = false) {
        engine::Touch t;
        t.id = 3;
        t.location = Vec2(320, 180);
        engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
        if (began) {
            dispatcher.dispatchTouchesBegan({t});
        } else if (cancelled) {
            dispatcher.dispatchTouchesCancelled({t});
        } else {
            dispatcher.dispatchTouchesEnded({t});
        }
    };
    // Measured from where the column stands now, as the step above may already have moved it.
    const float start = credits->_scrollNode->getPositionY();
    step(10);
    EXPECT_NEAR(credits->_scrollNode->getPositionY() - start, 1.0f, 1e-4) << "0.1 a frame";
    touch(true);
    EXPECT_EQ(credits->_scrollSpeed, 1.0f) << "a finger held";
    touch(false);
    EXPECT_EQ(credits->_scrollSpeed, 0.1f) << "and lifted";
    touch(true);
    touch(false, true);
    EXPECT_EQ(credits->_scrollSpeed, 1.0f) << "a cancelled finger leaves it fast";
    // The speed is already 1 after the cancelled touch, so it is the release below, which brings
    // it back to 0.1, that shows the key being heard.
    press(engine::GameButton::Right);
    step(2);
    EXPECT_EQ(credits->_scrollSpeed, 1.0f) << "a key held";
    release(engine::GameButton::Right);
    step(2);
    EXPECT_EQ(credits->_scrollSpeed, 0.1f) << "and let go, which also ends a cancelled touch";

    // To just short of the end, then the last steps.
    const float end = kHeight - credits->_endY;
    // At 0.1 a step, three steps go from 0.25 short to 0.05 past the end. The scene acts on it
    // only in the following step, which is why _hasEnded is still false after the third.
    credits->_scrollNode->setPositionY(end - 0.25f);
    step(3);
    EXPECT_EQ(director.getRunningScene(), credits);
    EXPECT_GE(credits->_scrollNode->getPositionY(), end);
    EXPECT_FALSE(credits->_hasEnded);
    step();
    EXPECT_TRUE(credits->_hasEnded);
    auto* fade = dynamic_cast<engine::TransitionScene*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getDuration(), 1.0f);
    EXPECT_NE(dynamic_cast<ZUGameOverScene*>(fade->getInScene()), nullptr);
    EXPECT_TRUE(credits->isPaused());
    // Taken as the fade begins. If the credits still ran beneath it, they would scroll on or start
    // a second fade, and the thirty steps would show either.
    const float stopped = credits->_scrollNode->getPositionY();
    step(30);
    EXPECT_EQ(director.getRunningScene(), fade) << "one change of scene";
    EXPECT_EQ(credits->_scrollNode->getPositionY(), stopped);
}

// --- Screenshots ----------------------------------------------------------------------------

TEST_F(GameOverSceneTest, ScreenshotsOfTheLevelOneScreenTheRoomWithAQuestionAndTheCredits) {
    ZUGameOverScene* still = gameOverOn(1, 0);
    ASSERT_NE(still, nullptr);
    // Set by hand before the frame is drawn, so that the corner pixel shows this scene's own
    // background.
    still->setClearColor();
    step();
    engine::SdlImage image = frame("/tmp/bopwick_game_over_level1.png");
    std::cout << "level-1 game over: /tmp/bopwick_game_over_level1.png\n";
    EXPECT_TRUE(near(image.pixel(2, 2), {0, 0, 0, 255})) << "black";

    restart();
    ZUGameOverScene* room = gameOverOn(7, 80);
    ASSERT_NE(room, nullptr);
    // The room runs for a while before the question opens, and again afterwards, so that the
    // picture shows both at rest. Level 7 with 80 coins gives the question with both of its
    // buttons.
    step(60);
    room->enterDoor(14);
    step(30);
    image = frame("/tmp/bopwick_game_over_room.png");
    std::cout << "game-over room with its question: /tmp/bopwick_game_over_room.png\n";
    // The corner must keep the room's colour while the question is open.
    EXPECT_TRUE(near(image.pixel(2, 2), {0, 0, 204, 255})) << "the room's blue";

    restart();
    ZUCreditsScene* credits = ZUCreditsScene::create();
    ASSERT_NE(credits, nullptr);
    engine::Director::instance().runWithScene(credits);
    credits->setClearColor();
    step();
    // Raised by 260, the window shows roughly the items whose own y lies between -260 and 100; the
    // first, at 200, has already gone past the top at 360.
    credits->_scrollNode->setPositionY(260);
    step();
    image = frame("/tmp/bopwick_credits.png");
    std::cout << "credits mid-scroll: /tmp/bopwick_credits.png\n";
    EXPECT_TRUE(near(image.pixel(2, 2), {0, 0, 0, 255}));
}

}  // namespace
