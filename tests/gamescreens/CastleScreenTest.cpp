// A castle room drawn headless: a crusher of the silver castle halfway down its chain, a
// golden column, a row of golden spikes under the ceiling and a trapdoor the hero has sprung,
// half gone under him. At 512 × 384 the room layer has scale 1 and cell (c, r) is the 16 × 16
// pixels from column 16c and row 16r.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/castle/ZUObjectTrapdoor.h"
#include "objects/water/ZUObjectChain.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"
#include "world/eZUObjectType.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class CastleScreenTest : public ZUScreenTest {};

TEST_F(CastleScreenTest, ACastleRoomWithItsCrusherColumnSpikesAndASprungTrapdoor) {
    // Ground of the castle's grey-blue (index 10) and light stone (index 12).
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = kZUObjectTypeChain, .x = 4, .y = 0, .partner = {4, 2}},
        {.type = kZUObjectTypeSpikeGroupSilverCastle, .x = 4, .y = 2},
        {.type = kZUObjectTypeChainGroupGoldenCastle, .x = 10, .y = 12},
        {.type = kZUObjectTypeChainGroupSpikeGoldenCastle, .x = 16, .y = 2},
        {.type = kZUObjectTypeTrapdoor, .x = 18, .y = 16, .textureIndex = 12},
        {.x = 14, .y = 16, .textureIndex = 10},
        {.x = 16, .y = 16, .textureIndex = 10},
        {.x = 28, .y = 16, .textureIndex = 10},
        {.x = 30, .y = 16, .textureIndex = 10},
    });
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22, .textureIndex = 10}));
        if (x >= 16) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 0, .textureIndex = 10}));
        }
    }
    room->_backgroundClearColor = engine::ColorRGBA(0.2f, 0.2f, 0.3f, 1.0f);
    room->_startupPlayerSubblockPosition = Vec2(3, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);

    // The crusher comes down from row 2 towards its stop at row 14: halfway is row 8.
    auto* chain = ZUTestRoom::firstObject<ZUObjectChain>(*scene);
    ASSERT_NE(chain->_entangledObject, nullptr);
    for (int frame = 0; frame < 600 && chain->_entangledObject->positionInSubBlocks().y < 8;
         ++frame) {
        director.runFrames(1);
    }
    ASSERT_EQ(chain->_entangledObject->positionInSubBlocks().y, 8);

    // The hero onto the middle of the trapdoor's five blocks (columns 18-27): the middle one
    // falls on the next frame, its neighbours 0.1 s later; the outer two still stand.
    ZUObjectPlayer* hero = scene->_player;
    hero->setPosition(Vec2(16 * 23, -16 * 16 + hero->getAnchorPointInPoints().y));
    auto trapdoors = ZUTestRoom::objects<ZUObjectTrapdoor>(*scene);
    ASSERT_EQ(trapdoors.size(), 1u);
    ASSERT_EQ(trapdoors[0]->_groupedObjects.size(), 5u);
    director.runFrames(8);
    ASSERT_TRUE(trapdoors[0]->_isSprung);

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_castle_room.png").string();
    std::cout << "castle screenshot: " << path << "\n";
    const engine::SdlImage shot = _screen.frame(path);
    const engine::SdlImage::Pixel background{51, 51, 76, 255};
    const auto shows = [&](int column, int row) {
        return !ZUHeadlessScreen::near(shot.pixel(16 * column + 8, 16 * row + 8), background);
    };
    EXPECT_TRUE(shows(5, 8)) << "the crusher's top block at row 8";
    EXPECT_TRUE(shows(5, 14)) << "its spikes at rows 14-15";
    EXPECT_FALSE(ZUHeadlessScreen::near(shot.pixel(16 * 5, 16 * 4), background))
        << "its chain, down the middle of its two columns";
    EXPECT_TRUE(shows(10, 13)) << "the golden column";
    EXPECT_TRUE(shows(20, 2)) << "the spike row under the ceiling";
    EXPECT_TRUE(shows(18, 17)) << "the trapdoor's outer block, left";
    EXPECT_TRUE(shows(26, 17)) << "and right";
    // The middle block's cells are behind the falling hero.
    EXPECT_FALSE(shows(20, 17)) << "the middle's neighbours gone, left";
    EXPECT_FALSE(shows(25, 17)) << "and right";
}

}  // namespace
