// The game started as the program starts it, on the fixture level in tests/data/play, and
// played with scripted buttons: room 0 is left to the right into room 1, whose floor has a
// gap with no room linked below, so the fall leads to room 2 (the next in the file), which is
// entered from above.
#include <cmath>

#include "PlayFixture.h"
#include "scenes/ZUSceneTransition.h"

namespace {

using engine::GameButton;

constexpr float kFloorTop = -352.0f;  // row 22

ZUSceneTransition* runningSlide() {
    return dynamic_cast<ZUSceneTransition*>(engine::Director::instance().getRunningScene());
}

float feet(const ZUObjectPlayer* player) {
    return player->getPositionY() - player->getAnchorPointInPoints().y;
}

class PlayRunTest : public PlayFixture {};

TEST_F(PlayRunTest, ThePlayerLandsOnTheFloorOfTheFirstRoom) {
    launch();
    ZUGameScenePlay* scene = playScene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->_room, room(0));
    ASSERT_NE(scene->_player, nullptr);
    EXPECT_TRUE(scene->_player->isAlive());

    step(90);
    ASSERT_EQ(playScene(), scene);
    EXPECT_TRUE(scene->_player->isOnFloor());
    EXPECT_NEAR(feet(scene->_player), kFloorTop, 0.01f);
    EXPECT_EQ(scene->_player->_velocityY, 0.0f);
    frame("/tmp/play-landed.png");
}

TEST_F(PlayRunTest, WalkingOffTheRightEdgeSlidesIntoTheNextRoom) {
    launch();
    step(30);
    hold(GameButton::Right);
    ASSERT_TRUE(stepUntil([] { return runningSlide() != nullptr; }, 600));
    ZUSceneTransition* slide = runningSlide();
    EXPECT_EQ(slide->_direction, kZUTransitionDirectionRight);
    auto* next = dynamic_cast<ZUGameScenePlay*>(slide->getInScene());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->_room, room(1));
    EXPECT_TRUE(next->_isInTransition);
    ASSERT_NE(next->_player, nullptr);
    EXPECT_FALSE(next->_player->isAlive());

    // Half-way: the old room fills the left half of the window, the new one the right half,
    // each over its own background colour.
    step(28);
    ASSERT_EQ(runningSlide(), slide);
    const engine::SdlImage image = frame("/tmp/play-slide-middle.png");
    EXPECT_TRUE(near(image.pixel(100, 100), clearPixel(room(0))));
    EXPECT_TRUE(near(image.pixel(540, 100), clearPixel(room(1))));

    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 60));
    ZUGameScenePlay* scene = playScene();
    EXPECT_EQ(scene->_room, room(1));
    EXPECT_FALSE(scene->_isInTransition);
    EXPECT_TRUE(scene->_player->isAlive());
    EXPECT_TRUE(scene->_hudLayer->isVisible());
    // In at the left edge, at the height it left at.
    EXPECT_LT(scene->_player->getPositionX(), 48.0f);
    EXPECT_NEAR(feet(scene->_player), kFloorTop, 1.0f);
}

TEST_F(PlayRunTest, FallingOutOfTheBottomGoesToTheNextRoomFromAbove) {
    launch();
    step(30);
    hold(GameButton::Right);
    ASSERT_TRUE(stepUntil([] { return playScene() && playScene()->_room == room(1); }, 900));
    ASSERT_TRUE(stepUntil([] { return runningSlide() != nullptr; }, 900));
    EXPECT_EQ(runningSlide()->_direction, room(2)->_transitionEnterDirection);
    EXPECT_EQ(runningSlide()->_direction, kZUTransitionDirectionDown);
    letGo(GameButton::Right);

    ASSERT_TRUE(stepUntil([] { return playScene() != nullptr; }, 60));
    ZUGameScenePlay* scene = playScene();
    EXPECT_EQ(scene->_room, room(2));
    step(90);
    frame("/tmp/play-room-below.png");
    EXPECT_TRUE(scene->_player->isOnFloor());
    EXPECT_NEAR(feet(scene->_player), kFloorTop, 0.01f);
}

TEST_F(PlayRunTest, FallingOutOfTheLastRoomDiesFloatsUpAndRestarts) {
    launch();
    step(30);
    hold(GameButton::Right);
    ASSERT_TRUE(stepUntil([] { return playScene() && playScene()->_room == room(1); }, 900));
    ASSERT_TRUE(stepUntil([] { return playScene() && playScene()->_room == room(2); }, 900));
    ZUGameScenePlay* scene = playScene();
    ZUObjectPlayer* player = scene->_player;
    // The last room has nothing below it: the gap in its floor is a way out of the game.
    ASSERT_TRUE(stepUntil([&] { return !player->isAlive(); }, 900));
    letGo(GameButton::Right);
    const int livesBefore = 3;
    step(2);  // the life goes one frame after the death
    EXPECT_EQ(ZUGlobalData::getInstance()->_lives, livesBefore - 1);
    EXPECT_EQ(player->getOpacity(), 128);
    EXPECT_GT(player->getNumberOfRunningActions(), 0u) << "floating up";

    // The float-up lasts at most 4 s, then the room starts again.
    ASSERT_TRUE(stepUntil([&] { return playScene() != nullptr && playScene() != scene; }, 260));
    ZUGameScenePlay* restart = playScene();
    EXPECT_EQ(restart->_room, room(2));
    EXPECT_TRUE(restart->_player->isAlive());
    EXPECT_GT(restart->_player->_invincibilityCountdown, 3.0f);
    restart->playerDie();
    EXPECT_TRUE(restart->_player->isAlive()) << "protected while it blinks";
    step(60);
    EXPECT_TRUE(restart->_player->isOnFloor());
    frame("/tmp/play-restarted-after-fall.png");
}

// From the moment the player has died (here, caught in mid-air), the scene takes a life and
// restarts the room at the newest safe place.
TEST_F(PlayRunTest, ADeathCostsALifeAndRestartsAtASafePlace) {
    launch();
    step(30);
    hold(GameButton::Right);
    step(40);
    letGo(GameButton::Right);
    step(40);
    ZUGameScenePlay* scene = playScene();
    ASSERT_NE(scene, nullptr);
    ZUObjectPlayer* player = scene->_player;
    ASSERT_FALSE(player->_safeRespawnPositions.empty());
    const engine::Vec2 safe = player->_safeRespawnPositions.front();

    // Somewhere else, in the air, as if an enemy had caught it mid-jump.
    player->setPosition(safe + engine::Vec2(60, 40));
    player->setAlive(false);
    scene->dieDelayed();
    EXPECT_EQ(ZUGlobalData::getInstance()->_lives, 2);
    ASSERT_NE(scene->_restartScene, nullptr);
    EXPECT_EQ(_audio->effectsPlayed().back().path, ZUGameScenePlay::kDeathSound);
    EXPECT_FLOAT_EQ(_audio->getBackgroundMusicVolume(), ZUGameScenePlay::kDeathMusicVolume);

    ZUGameScenePlay* restart = scene->_restartScene.get();
    scene->gotoRestartScene();
    step();
    ASSERT_EQ(playScene(), restart);
    EXPECT_EQ(restart->_room, room(0));
    EXPECT_EQ(restart->_player->getPosition(), safe);
    EXPECT_TRUE(restart->_player->isAlive());
    EXPECT_NEAR(restart->_player->_invincibilityCountdown, ZUGameScenePlay::kRestartInvincibility,
                1.0f / 60.0f + 1e-4f);
    EXPECT_TRUE(restart->_player->_isInvincible);
    EXPECT_FLOAT_EQ(_audio->getBackgroundMusicVolume(), ZUGameScenePlay::kMusicVolume);
    step(60);
    EXPECT_TRUE(restart->_player->isOnFloor());
    frame("/tmp/play-restarted.png");
}

}  // namespace
