// A pool of water, a ladder with a floor crossing and a chain lowering a block, drawn
// headless with the built pictures. At 512 × 384 the room layer has scale 1 and cell (c, r)
// is the 16 × 16 pixels from column 16c and row 16r of the picture.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/water/ZUObjectChain.h"
#include "objects/water/ZUObjectLadderPiece.h"
#include "objects/water/ZUObjectWaterBound.h"
#include "scenes/ZUGameScenePlay.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class WaterScreenTest : public ZUScreenTest {};

TEST_F(WaterScreenTest, APoolALadderThroughAFloorAndAChainHalfwayDown) {
    // The ladder: column 6, rows 10 to 21, through a ledge on row 16 (columns 2-5 and 8-11).
    // The pool: from column 18, row 14, to the wall at column 30. The chain: column 12, its
    // block hung at row 6.
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = 35, .x = 6, .y = 10},
        {.type = 35, .x = 6, .y = 12},
        {.type = 35, .x = 6, .y = 14},
        {.type = 35, .x = 6, .y = 16},
        {.type = 35, .x = 6, .y = 18},
        {.type = 35, .x = 6, .y = 20},
        {.x = 2, .y = 16},
        {.x = 4, .y = 16},
        {.x = 8, .y = 16},
        {.x = 10, .y = 16},
        {.type = 11, .x = 18, .y = 14, .textureIndex = 1},
        {.x = 16, .y = 14},
        {.x = 16, .y = 16},
        {.x = 16, .y = 18},
        {.x = 16, .y = 20},
        {.x = 30, .y = 14},
        {.x = 30, .y = 16},
        {.x = 30, .y = 18},
        {.x = 30, .y = 20},
        {.type = 39, .x = 12, .y = 2, .partner = {12, 6}},
        {.x = 12, .y = 6},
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
    // 0.045 rows a frame: the block comes down from row 6 to about row 12.
    director.runFrames(133);

    auto chains = ZUTestRoom::objects<ZUObjectChain>(*scene);
    ASSERT_EQ(chains.size(), 1u);
    ZUObjectChain* chain = chains[0];
    ASSERT_NE(chain->_entangledObject, nullptr);
    EXPECT_EQ(chain->_entangledObject->positionInSubBlocks().y, 12);
    EXPECT_EQ(chain->sizeInSubBlocks().height, 10);
    auto pieces = ZUTestRoom::objects<ZUObjectLadderPiece>(*scene);
    ASSERT_EQ(pieces.size(), 6u);
    EXPECT_TRUE(pieces[0]->_isTopOfLadder);
    EXPECT_TRUE(pieces[3]->_isFloorCrossing);
    auto waters = ZUTestRoom::objects<ZUObjectWaterBound>(*scene);
    ASSERT_EQ(waters.size(), 1u);
    EXPECT_EQ(waters[0]->sizeInSubBlocks(), engine::Size(12, 10));

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_water_screenshot.png").string();
    const engine::SdlImage image = _screen.frame(path);
    std::cout << "water screenshot: " << path << "\n";
    ASSERT_EQ(image.width(), 512);
    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(16 * 24, 16 * 18), sky)) << "water";
    EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(16 * 24, 16 * 12), sky)) << "above it";
}

}  // namespace
