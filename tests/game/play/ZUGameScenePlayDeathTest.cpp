// The float-up after a death: up until the feet pass the window's top, at 90 points a second
// for at most 4 seconds, then the restart.
#include <cstdio>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

class ZUGameScenePlayDeathTest : public PlaySceneFixture {
protected:
    // 32 × 24 cells with a floor of ground blocks on rows 22 and 23, the start at (4, 18).
    static RefPtr<BWRoom> floorRoom() {
        RefPtr<BWRoom> room = emptyRoom(32, 24);
        for (int x = 0; x < 32; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
        }
        return room;
    }
};

TEST_F(ZUGameScenePlayDeathTest, TheFloatUpTakesTheFeetToTheWindowsTopInAtMostFourSeconds) {
    struct Case {
        const char* what;
        int rows;
        float layerY;  // the window's top is at room y (360 − layerY) / 0.9375
        float feet;
        float rise;
        const char* duration;  // as logged
        int restartFrame;      // the first frame at or past the duration
    };
    const std::vector<Case> cases = {
        {"100 below the room's top, in view", 24, 360, -100, 100, "1.111111", 67},
        {"100 below the top of a view scrolled down to y = -192", 48, 540, -292, 100, "1.111111",
         67},
        {"fallen out of the room, 500 below the window's top: capped", 24, 360, -500, 500,
         "4.000000", 240},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RefPtr<BWRoom> room = emptyRoom(50, c.rows);
        RefPtr<ZUGameScenePlay> scene(play(room.get()));
        ASSERT_NE(scene, nullptr);
        ASSERT_FLOAT_EQ(scene->roomLayer()->getScale(), kScale);
        RefPtr<ZUObjectPlayer> player(scene->_player);
        const float a = player->getAnchorPointInPoints().y;
        player->setPosition(Vec2(200, c.feet + a));
        scene->roomLayer()->setPositionY(c.layerY);

        scene->playerDieWithForce(false);
        EXPECT_FALSE(player->isAlive());
        EXPECT_TRUE(_log->contains("ZUGameScenePlay", std::string("duration = ") + c.duration));
        char move[64];
        std::snprintf(move, sizeof move, "moveBy = {0.000000,%f}", double(c.rise));
        EXPECT_TRUE(_log->contains("ZUGameScenePlay", move)) << move;

        step(2);  // the restart scene is made one frame after the death
        RefPtr<ZUGameScenePlay> restarted = scene->_restartScene;
        ASSERT_NE(restarted, nullptr);
        step(c.restartFrame - 3);  // to the frame before
        EXPECT_EQ(runningScene(), scene.get()) << "still floating";
        EXPECT_LT(player->getPositionY(), c.feet + a + c.rise);
        step();
        EXPECT_EQ(runningScene(), restarted.get());
        EXPECT_NEAR(player->getPositionY(), c.feet + a + c.rise, 1e-3f);
        restarted = nullptr;
        scene = nullptr;
        player = nullptr;
        restart();
    }
}

// Two hazards met in one frame: the second finds the player dead and takes nothing.
TEST_F(ZUGameScenePlayDeathTest, ASecondDeathInTheSameFrameTakesNoSecondLife) {
    RefPtr<BWRoom> room = emptyRoom(50, 24);
    RefPtr<ZUGameScenePlay> scene(play(room.get()));
    ASSERT_NE(scene, nullptr);
    scene->playerDie();
    scene->playerDieWithForce(true);
    step(2);
    EXPECT_EQ(ZUGlobalData::getInstance()->_lives, 2);
    EXPECT_EQ(_audio->effectCount(ZUGameScenePlay::kDeathSound), 1u);
}

// Invincible and blinking, killed by a fall out of the room: the float-up plays on the paused
// player and the room restarts with a player blinking for 3.5 s.
TEST_F(ZUGameScenePlayDeathTest, AForcedDeathOfABlinkingPlayerStillFloatsUpAndRestarts) {
    RefPtr<BWRoom> room = floorRoom();
    RefPtr<ZUGameScenePlay> scene(play(room.get()));
    ASSERT_NE(scene, nullptr);
    RefPtr<ZUObjectPlayer> player(scene->_player);
    player->setInvincibilityCountdown(3.5f);
    step(5);
    scene->playerDie();
    EXPECT_TRUE(player->isAlive()) << "protected";
    const float y = player->getPositionY();
    scene->playerDieWithForce(true);
    EXPECT_FALSE(player->isAlive());
    step(30);
    EXPECT_GT(player->getPositionY(), y + 10) << "floating up";
    for (int frame = 0; frame < 240 && runningScene() == scene.get(); ++frame) {
        step();
    }
    auto* restarted = dynamic_cast<ZUGameScenePlay*>(runningScene());
    ASSERT_NE(restarted, nullptr);
    ASSERT_NE(restarted, scene.get());
    ZUObjectPlayer* fresh = restarted->_player;
    EXPECT_TRUE(fresh->_isInvincible);
    step(10);
    EXPECT_LT(fresh->getOpacity(), 255) << "blinking";
    restarted->playerDie();
    EXPECT_TRUE(fresh->isAlive());
    step(int(ZUGameScenePlay::kRestartInvincibility * 60) - 10 + 2);
    EXPECT_FALSE(fresh->_isInvincible);
    restarted->playerDie();
    EXPECT_FALSE(fresh->isAlive());
}

// The next room's player gets the powers themselves, not just the time left: protected and
// blinking, flying with its bar, tint and sound, each ending on its own timer once the
// player is in.
TEST_F(ZUGameScenePlayDeathTest, ARoomChangeCarriesInvincibilityAndFlightAsPowers) {
    RefPtr<BWRoom> home = floorRoom();
    RefPtr<BWRoom> next = floorRoom();
    currentLevel("res/Levels/XML/powers.xml", {home.get(), next.get()});
    RefPtr<ZUGameScenePlay> scene(play(home.get()));
    ASSERT_NE(scene, nullptr);
    ZUObjectPlayer* old = scene->_player;
    old->setInvincibilityCountdown(2.0f);
    old->setCanFlyCountdown(1.0f);
    scene->gotoNextRoom(next.get(), kZUTransitionDirectionRight);
    for (int frame = 0;
         frame < 120 && (dynamic_cast<ZUGameScenePlay*>(runningScene()) == nullptr ||
                         !dynamic_cast<ZUGameScenePlay*>(runningScene())->_player->isAlive());
         ++frame) {
        step();
    }
    auto* entered = dynamic_cast<ZUGameScenePlay*>(runningScene());
    ASSERT_NE(entered, nullptr);
    ZUObjectPlayer* fresh = entered->_player;
    ASSERT_TRUE(fresh->isAlive());
    EXPECT_TRUE(fresh->_isInvincible);
    EXPECT_TRUE(fresh->_isFlying);
    EXPECT_EQ(fresh->_flightProgressBar->getParent(), fresh);
    EXPECT_FLOAT_EQ(old->_flightCountdown, 0.0f);
    ASSERT_EQ(_audio->playingLoops().size(), 1u) << "the old room's loop stopped";
    entered->playerDie();
    EXPECT_TRUE(fresh->isAlive());

    step(62);  // the second of flight left, from the entry on
    EXPECT_FALSE(fresh->_isFlying);
    EXPECT_EQ(fresh->_flightProgressBar->getParent(), nullptr);
    EXPECT_TRUE(_audio->playingLoops().empty());
    EXPECT_TRUE(fresh->_isInvincible);
    step(62);
    EXPECT_FALSE(fresh->_isInvincible);
    EXPECT_EQ(fresh->getOpacity(), 255);
}

}  // namespace
