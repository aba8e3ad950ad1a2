// The storm cloud and the enemies that do not pace, drawn headless with the built pictures:
// a cloud with a bolt growing under it, a ghost, the big frog just landed among its bubbles, a
// jumping frog in the air, a jumping fish mid-leap and two seahorses. At 512 × 384 the room
// layer has scale 1 and cell (c, r) is the 16 × 16 pixels from column 16c and row 16r.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/OnScreenControls.h"
#include "engine/scene/Director.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/enemies/ZUObjectBaddieFrogBubble.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFrog.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieJumpingFrog.h"
#include "objects/hazards/ZUObjectDeathBoundLightningBolt.h"
#include "objects/hazards/ZUObjectGhost.h"
#include "objects/hazards/ZUObjectThunderCloud.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class StormAndFrogsScreenTest : public ZUScreenTest {
protected:
    void SetUp() override {
        ZUScreenTest::SetUp();
        engine::OnScreenControls::instance().setMode(engine::OnScreenControls::Mode::Never);
    }
    void TearDown() override {
        engine::OnScreenControls::instance().reset();
        ZUScreenTest::TearDown();
    }
};

TEST_F(StormAndFrogsScreenTest, ACloudAndItsBoltAGhostTheBigFrogAmongBubblesAndTheLeapers) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = kZUObjectTypeThunderCloud, .x = 22, .y = 3},
        {.type = kZUObjectTypePunchableBaddieBigFrog, .x = 20, .y = 18},
        {.type = kZUObjectTypePunchableBaddieJumpingFrog, .x = 14, .y = 20},
        {.type = kZUObjectTypePunchableBaddieJumpingFish, .x = 28, .y = 16},
        {.type = kZUObjectTypePunchableSeahorse, .x = 25, .y = 6},
        {.type = kZUObjectTypePunchableSeahorse, .x = 27, .y = 6},
    });
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    room->_startupPlayerSubblockPosition = Vec2(1, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);

    // The big frog lands after about 214 frames, and its bubbles have floated up for some 25
    // frames by the picture; the fish starts a new leap 30 frames before it, and the cloud,
    // drifted some 190 points left by then, drops a bolt 6 frames before it, as a ghost
    // appears.
    director.runFrames(210);
    auto* fish = ZUTestRoom::objects<ZUObjectPunchableBaddieJumpingFish>(*scene).at(0);
    RefPtr<ZUObjectPunchableBaddieJumpingFish> keep(fish);
    fish->removeFromParent();
    fish->setPosition(Vec2(29 * 16, -17 * 16));
    fish->setRotation(0);
    scene->roomLayer()->addChild(fish);
    director.runFrames(24);
    auto* cloud = ZUTestRoom::objects<ZUObjectThunderCloud>(*scene).at(0);
    cloud->spawnLightningBolt();
    scene->attachObject(ZUObjectGhost::create(), Vec2(6, 12));
    director.runFrames(6);

    ASSERT_EQ(ZUTestRoom::objects<ZUObjectDeathBoundLightningBolt>(*scene).size(), 1u);
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectDeathBoundLightningBolt>(*scene)[0]->sizeInSubBlocks(),
              engine::Size(1, 7));
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectBaddieFrogBubble>(*scene).size(), 5u);
    auto* frog = ZUTestRoom::objects<ZUObjectPunchableBaddieJumpingFrog>(*scene).at(0);
    EXPECT_GT(frog->getNumberOfRunningActions(), 0u) << "in the middle of a jump";
    ASSERT_TRUE(scene->_player->isAlive());

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_storm_frogs_screenshot.png").string();
    const engine::SdlImage image = _screen.frame(path);
    std::cout << "storm and frogs screenshot: " << path << "\n";
    ASSERT_EQ(image.width(), 512);
    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    const Vec2 bolt =
        ZUTestRoom::objects<ZUObjectDeathBoundLightningBolt>(*scene)[0]->getPosition();
    EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(int(bolt.x), int(-bolt.y)), sky, false))
        << "the bolt";
    EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(6 * 16, 12 * 16), sky, false)) << "the ghost";
    EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(2, 2), sky)) << "open sky";
}

}  // namespace
