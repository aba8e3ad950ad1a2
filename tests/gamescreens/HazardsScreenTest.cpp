// The deadly hazards drawn headless with the built pictures: three pools in pits of a raised
// floor, a shower halfway down, a still, a circling and a walking flame, a plant half sunk
// into the ground and spikes on the floor and the ceiling. At 512 × 384 the room layer has
// scale 1 and cell (c, r) is the 16 × 16 pixels from column 16c and row 16r of the picture.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/OnScreenControls.h"
#include "engine/scene/Director.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/hazards/ZUObjectDeathBoundFloorPool.h"
#include "objects/hazards/ZUObjectDeathBoundPlant.h"
#include "objects/hazards/ZUObjectDeathBoundShower.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

// The touch controls hidden, as for a keyboard player: they would cover the pits.
class HazardsScreenTest : public ZUScreenTest {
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

TEST_F(HazardsScreenTest, PoolsAShowerFlamesAHalfSunkPlantAndSpikes) {
    // A floor four rows thick from row 20, with pits two rows deep at columns 4, 12 and 20
    // holding lava, sludge and bad water. The shower falls from row 4 at column 26 past the
    // block at 28; the plant stands on the floor at column 16.
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = kZUObjectTypeDeathBoundFloorPool, .x = 4, .y = 20, .textureIndex = 0},
        {.type = kZUObjectTypeDeathBoundFloorPool, .x = 12, .y = 20, .textureIndex = 1},
        {.type = kZUObjectTypeDeathBoundFloorPool, .x = 20, .y = 20, .textureIndex = 2},
        {.type = kZUObjectTypeDeathBoundShower, .x = 26, .y = 4},
        {.x = 28, .y = 4},
        {.type = kZUObjectTypeDeathBoundFlameCircle, .x = 8, .y = 12},
        {.type = kZUObjectTypeDeathBoundPlant, .x = 16, .y = 16},
        {.type = kZUObjectTypeDeathBoundSpike, .x = 24, .y = 17, .textureIndex = 0},
        {.type = kZUObjectTypeDeathBoundSpike, .x = 8, .y = 18, .textureIndex = 1},
        {.type = kZUObjectTypeDeathBoundRoofSpike, .x = 18, .y = 2},
        {.type = kZUObjectTypeDeathBoundFlame, .x = 2, .y = 6},
        {.type = kZUObjectTypeDeathBoundFlamePacing, .x = 29, .y = 18},
    });
    for (int x = 0; x < 32; x += 2) {
        if (x != 4 && x != 12 && x != 20) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 20}));
        }
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    for (int x = 16; x < 24; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 0}));
    }
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    room->_startupPlayerSubblockPosition = Vec2(0, 17);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    // 40 frames at 0.6 points a frame: the plant is 24 points, half its travel, down.
    director.runFrames(40);

    auto pools = ZUTestRoom::objects<ZUObjectDeathBoundFloorPool>(*scene);
    ASSERT_EQ(pools.size(), 3u);
    for (ZUObjectDeathBoundFloorPool* pool : pools) {
        EXPECT_EQ(pool->sizeInSubBlocks(), engine::Size(2, 2));
    }
    auto showers = ZUTestRoom::objects<ZUObjectDeathBoundShower>(*scene);
    ASSERT_EQ(showers.size(), 1u);
    EXPECT_EQ(showers[0]->sizeInSubBlocks(), engine::Size(2, 4));
    EXPECT_EQ(showers[0]->_maxHeight, 16);
    auto plants = ZUTestRoom::objects<ZUObjectDeathBoundPlant>(*scene);
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_NEAR(plants[0]->_startPosition.y - plants[0]->getPositionY(), 24, 1);
    ASSERT_TRUE(scene->_player->isAlive());

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_hazards_screenshot.png").string();
    const engine::SdlImage image = _screen.frame(path);
    std::cout << "hazards screenshot: " << path << "\n";
    ASSERT_EQ(image.width(), 512);
    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    for (int column : {4, 12, 20}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(16 * column + 16, 16 * 21), sky))
            << "the pool fills its pit";
        EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(16 * column + 16, 16 * 19 - 4), sky))
            << "above its surface";
    }
    EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(16 * 27, 16 * 6), sky, false)) << "the stream";
    EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(16 * 27, 16 * 12), sky)) << "below its front";
}

}  // namespace
