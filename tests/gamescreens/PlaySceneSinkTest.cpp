// A vehicle crashing over a room entered by falling into water, played through the real
// application on the fixture level tests/data/play/res/Levels/XML/sink.xml: room 0 a copter
// room with a roof, room 1 (next in the file) a pool entered from above.
#include <filesystem>

#include "PlayFixture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "player/ZUObjectPlayerCopter.h"
#include "player/ZUObjectPlayerWaterFalling.h"
#include "state/ZUGlobalData.h"

namespace {

class PlaySceneSinkTest : public PlayFixture {
protected:
    // The sink level's first room, settled: the copter on its floor.
    ZUGameScenePlay* startSinkLevel() {
        launch();
        BWLevel* level = BWLevel::levelWithFilename("res/Levels/XML/sink.xml");
        EXPECT_NE(level, nullptr);
        EXPECT_EQ(level->_rooms.size(), 2u);
        ZUGlobalData::getInstance()->setCurrentLevel(level);
        ZUGameScenePlay::showFirstRoomOfLevel(level, 0.1f, 0.0f, false);
        EXPECT_TRUE(stepUntil(
            [level] { return playScene() != nullptr && playScene()->_room == level->_rooms.at(0); },
            60));
        step(60);
        return playScene();
    }
};

TEST_F(PlaySceneSinkTest, ACopterCrashingIntoARoofSinksAndDropsIntoTheWaterRoomBelow) {
    ZUGameScenePlay* scene = startSinkLevel();
    ASSERT_NE(scene, nullptr);
    ZUObjectPlayer* copter = scene->_player;
    ASSERT_EQ(copter->_playerType, kZUObjectPlayerTypeCopter);
    const int lives = ZUGlobalData::getInstance()->_lives;

    // Pedal up into the roof over rows 8-9.
    bool crashed = false;
    for (int i = 0; i < 300 && !crashed; ++i) {
        if (i % 6 == 0) {
            hold(engine::GameButton::Jump);
        }
        step();
        letGo(engine::GameButton::Jump);
        crashed = copter->isSinking();
    }
    ASSERT_TRUE(crashed) << "the copter is at y = " << copter->getPositionY();
    EXPECT_TRUE(copter->isAlive()) << "sinking counts as alive";
    EXPECT_FALSE(scene->_hudLayer->control(ZUHudControl::Jump).region->isVisible());

    // It goes down through the room's bottom edge.
    ASSERT_TRUE(stepUntil([] { return playScene() == nullptr; }, 120)) << "no room change";
    EXPECT_LT(copter->getPositionY() - copter->getAnchorPointInPoints().y, -384.0f);

    // The pool room comes in from below, its player falling into the water.
    BWRoom* pool = ZUGlobalData::getInstance()->_currentLevel->_rooms.at(1);
    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 120));
    ZUGameScenePlay* next = playScene();
    ASSERT_EQ(next->_room, pool);
    auto* falling = dynamic_cast<ZUObjectPlayerWaterFalling*>(next->_player);
    ASSERT_NE(falling, nullptr);
    EXPECT_EQ(pool->_startupPlayerType, kZUObjectPlayerTypeWater) << "left as it was";
    EXPECT_TRUE(falling->_isFalling);
    EXPECT_EQ(falling->getSpriteFrame(),
              engine::SpriteFrameCache::instance().getSpriteFrameByName("FallingIntoWater.png"));
    frame((std::filesystem::temp_directory_path() / "bopwick_sink_falling.png").string());

    // Through the water to the pool's floor, then swimming.
    ASSERT_TRUE(stepUntil([falling] { return !falling->_isFalling; }, 600));
    EXPECT_TRUE(falling->isInWater());
    EXPECT_TRUE(falling->_isInvincible);
    EXPECT_EQ(_audio->effectCount(ZUObjectPlayerWaterFalling::kLandingSound), 1u);
    EXPECT_EQ(ZUGlobalData::getInstance()->_lives, lives) << "the crash cost no life";
}

}  // namespace
