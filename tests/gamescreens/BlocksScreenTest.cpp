// Every punchable block and collectable in one room, drawn headless with the built pictures
// after a few punches: fragments flying, a money block's bag, a question mark's ring, the
// ring's glove in flight. At 512 × 384 the room layer has scale 1 and cell (c, r) is the
// 16 × 16 pixels from column 16c and row 16r of the picture.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/blocks/ZUObjectMoneyBag.h"
#include "objects/blocks/ZUObjectPunchable.h"
#include "objects/blocks/ZUObjectPunchablePlain.h"
#include "objects/terrain/ZUObjectPunchDebris.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class BlocksScreenTest : public ZUScreenTest {};

TEST_F(BlocksScreenTest, ARoomOfEveryBlockAfterSomePunches) {
    // Row 8: each kind intact (plain in two tints, money, question mark, shudder), then a
    // money block and a question mark to break. Row 14: a bag and a life the level placed.
    // On the floor (row 20): two plain blocks in the glove's way.
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = 4, .x = 4, .y = 8, .textureIndex = 2},
        {.type = 5, .x = 8, .y = 8},
        {.type = 6, .x = 12, .y = 8},
        {.type = 7, .x = 16, .y = 8},
        {.type = 4, .x = 20, .y = 8, .textureIndex = 6},
        {.type = 5, .x = 24, .y = 8},
        {.type = 6, .x = 28, .y = 8},
        {.type = 9, .x = 22, .y = 14},
        {.type = 42, .x = 26, .y = 14},
        {.type = 4, .x = 12, .y = 20, .textureIndex = 5},
        {.type = 4, .x = 16, .y = 20, .textureIndex = 0},
    });
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    room->_startupPlayerSubblockPosition = Vec2(8, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    director.runFrames(20);

    std::vector<ZUObjectPunchable*> blocks = ZUTestRoom::objects<ZUObjectPunchable>(*scene);
    ASSERT_EQ(blocks.size(), 11u);
    blocks[5]->gotPunched();
    blocks[6]->gotPunched();
    ZUObjectPlayer* player = scene->_player;
    player->setFlippedX(false);
    player->_hasRing = true;
    player->punch();
    director.runFrames(10);
    EXPECT_FALSE(ZUTestRoom::objects<ZUObjectPunchDebris>(*scene).empty());
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectMoneyBag>(*scene).size(), 2u);
    EXPECT_TRUE(player->_fistSprite->isVisible()) << "the glove in flight";
    EXPECT_EQ(ZUTestRoom::objects<ZUObjectPunchablePlain>(*scene).size(), 3u)
        << "one broken by the glove";

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_blocks_screenshot.png").string();
    const engine::SdlImage image = _screen.frame(path);
    std::cout << "blocks screenshot: " << path << "\n";
    ASSERT_EQ(image.width(), 512);
    // The shudder block stands in cells 16-17 of row 8; the broken money block's cells
    // 24-25 show the sky around its bag.
    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    EXPECT_FALSE(ZUHeadlessScreen::near(image.pixel(16 * 16 + 16, 16 * 8 + 16), sky));
    EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(16 * 24 + 2, 16 * 8 + 2), sky));
}

}  // namespace
