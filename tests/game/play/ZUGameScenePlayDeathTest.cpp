// The float-up after a death: up until the feet pass the window's top, at 90 points a second
// for at most 4 seconds, then the restart.
#include <cstdio>
#include <string>
#include <vector>

#include "PlaySceneFixture.h"

namespace {

using engine::RefPtr;
using engine::Vec2;

class ZUGameScenePlayDeathTest : public PlaySceneFixture {};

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

}  // namespace
