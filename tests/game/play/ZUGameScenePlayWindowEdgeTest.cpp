// The hero is never drawn partly beyond the window's side: the frame's hold on the player is
// done again once the player has moved.
#include <vector>

#include "PlaySceneFixture.h"

namespace {

using engine::GameButton;
using engine::RefPtr;
using engine::Vec2;

class ZUGameScenePlayWindowEdgeTest : public PlaySceneFixture {};

TEST_F(ZUGameScenePlayWindowEdgeTest, WalkingIntoTheWindowsSideStopsWithTheWholeHeroShown) {
    struct Case {
        const char* what;
        GameButton walk;
        float startX;
    };
    for (const Case& c :
         {Case{"leftwards", GameButton::Left, 60}, Case{"rightwards", GameButton::Right, 620}}) {
        SCOPED_TRACE(c.what);
        // The view cannot follow: the room is exactly the window's width (683 points).
        RefPtr<BWRoom> room = emptyRoom(43, 24, 8);
        ZUGameScenePlay* scene = play(room.get());
        ASSERT_NE(scene, nullptr);
        for (int column = 0; column < 43; ++column) {
            scene->getSubBlock(Vec2(float(column), 23))->_isSolid = true;
        }
        scene->_player->setPosition(Vec2(c.startX, -23 * kCell + 20.5f));
        step(10);
        engine::GameButtons::instance().press(c.walk, engine::InputSource::Keyboard, 1);
        const float windowLeft = -scene->_batchNode->getPositionX() / kScale;
        const float windowRight = windowLeft + 640 / kScale;
        bool reachedTheSide = false;
        for (int frame = 0; frame < 90; ++frame) {
            step();
            const engine::Rect box = scene->_player->getBoundingBox();
            ASSERT_GE(box.minX(), windowLeft - 1e-3f) << "frame " << frame;
            // The hold on the right allows the box one point past the edge.
            ASSERT_LE(box.maxX(), windowRight + 1 + 1e-3f) << "frame " << frame;
            reachedTheSide = reachedTheSide || box.minX() < windowLeft + 0.01f ||
                             box.maxX() > windowRight + 0.99f;
        }
        EXPECT_TRUE(reachedTheSide);
        engine::GameButtons::instance().release(c.walk, engine::InputSource::Keyboard, 1);
        restart();
    }
}

}  // namespace
