// The bull boss charging along a ledge, the octopus waving its arm out of its pot and the
// monkey with a leaf in flight towards the player, in a running play room drawn headless with
// the built pictures. At 512 × 384 the room layer has scale 1, so pictures cover their cells
// pixel for pixel.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/enemies/ZUObjectBaddieMonkey.h"
#include "objects/enemies/ZUObjectBaddieMonkeyLeaf.h"
#include "objects/enemies/ZUObjectPunchableBaddieBullBoss.h"
#include "objects/enemies/ZUObjectPunchableBaddieOctopus.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class BossOctopusMonkeyScreenTest : public ZUScreenTest {};

TEST_F(BossOctopusMonkeyScreenTest, TheBossChargesTheOctopusWavesAndALeafFlies) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = kZUObjectTypePunchableBaddieOctopus, .x = 15, .y = 17},
        {.type = kZUObjectTypePunchableBaddieBullBoss, .x = 20, .y = 10},
        {.type = kZUObjectTypeBaddieMonkey, .x = 28, .y = 2},
    });
    auto ground = [&](int x0, int x1, int y) {
        for (int x = x0; x < x1; x += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = float(y)}));
        }
    };
    ground(0, 32, 22);   // the floor
    ground(16, 32, 13);  // the boss's ledge
    ground(26, 32, 5);   // the monkey's branch
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    room->_startupPlayerSubblockPosition = Vec2(2, 19);
    RefPtr<ZUGameScenePlay> scene(ZUGameScenePlay::sceneWithRoom(room.get()));
    ASSERT_NE(scene, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene.get());
    // The boss has turned at the room's left end and charges back along its ledge; the first
    // leaf, thrown after three seconds, is half-way down and the second has just left.
    director.runFrames(400);

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_boss_octopus_monkey.png").string();
    const engine::SdlImage image = _screen.frame(path);
    std::cout << "boss, octopus and monkey screenshot: " << path << "\n";
    ASSERT_EQ(image.width(), 512);

    ASSERT_TRUE(scene->_player->isAlive()) << "nothing has reached the player yet";
    auto bosses = ZUTestRoom::objects<ZUObjectPunchableBaddieBullBoss>(*scene);
    auto octopi = ZUTestRoom::objects<ZUObjectPunchableBaddieOctopus>(*scene);
    auto leaves = ZUTestRoom::objects<ZUObjectBaddieMonkeyLeaf>(*scene);
    ASSERT_EQ(bosses.size(), 1u);
    ASSERT_EQ(octopi.size(), 1u);
    ASSERT_EQ(leaves.size(), 2u);
    EXPECT_TRUE(bosses[0]->isFlippedX()) << "turned at the left end, charging right";
    EXPECT_EQ(octopi[0]->_tentacles.size(), 8u);

    // Something other than the sky is drawn at the middle of each of them.
    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    std::vector<const engine::Node*> shown = {bosses[0], leaves[0], leaves[1]};
    for (size_t i = 0; i < octopi[0]->_tentacles.size(); ++i) {
        shown.push_back(octopi[0]->_tentacles.at(i));
    }
    for (const engine::Node* node : shown) {
        const engine::Vec2 at = node->getPosition();
        EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(int(at.x), int(-at.y)), sky, false))
            << at.x << ", " << at.y;
    }
    EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(16 * 4, 16 * 4), sky));
}

}  // namespace
