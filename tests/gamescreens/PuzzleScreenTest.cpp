// A puzzle room drawn headless before and after its puzzle is solved: three pieces on a
// ledge, a step piece on the floor, a floor trigger and the wall it opens, the cage and the
// hidden crown; then the cage open into its rewards and the crown shown. At 512 × 384 the
// room layer has scale 1 and cell (c, r) is the 16 × 16 pixels from column 16c and row 16r.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/puzzles/ZUObjectPunchablePuzzlePiece.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class PuzzleScreenTest : public ZUScreenTest {};

TEST_F(PuzzleScreenTest, APuzzleRoomBeforeAndAfterItIsSolved) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = 43, .x = 4, .y = 10, .textureIndex = 0, .partner = {8, 10}},
        {.type = 43, .x = 8, .y = 10, .textureIndex = 1, .partner = {12, 20}},
        {.type = 49, .x = 12, .y = 20, .textureIndex = 3},
        {.type = 44, .x = 20, .y = 14},
        {.type = 34, .x = 28, .y = 12, .textureIndex = 1},
        {.type = 32, .x = 2, .y = 20, .partner = {26, 18}},
        {.type = 1, .x = 26, .y = 18, .textureIndex = 12},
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

    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    const auto shot = [this](const char* name) {
        const std::string path = (std::filesystem::temp_directory_path() / name).string();
        std::cout << "puzzle screenshot: " << path << "\n";
        return _screen.frame(path);
    };
    const engine::SdlImage before = shot("bopwick_puzzle_before.png");
    // The cage fills cells 20-23 of rows 14-17; the crown's cells 28-29 of row 12 show sky.
    EXPECT_FALSE(ZUHeadlessScreen::near(before.pixel(16 * 21 + 8, 16 * 15 + 8), sky));
    EXPECT_TRUE(ZUHeadlessScreen::near(before.pixel(16 * 29, 16 * 13), sky));
    EXPECT_TRUE(ZUHeadlessScreen::near(before.pixel(16 * 19 + 8, 16 * 12 + 8), sky));
    EXPECT_FALSE(ZUHeadlessScreen::near(before.pixel(16 * 27, 16 * 19), sky)) << "the wall";

    auto pieces = ZUTestRoom::objects<ZUObjectPunchablePuzzlePiece>(*scene);
    ASSERT_EQ(pieces.size(), 3u);
    pieces[0]->gotPunched();
    pieces[1]->gotPunched();
    scene->_player->setPosition(
        Vec2(16 * 13, -16 * 20 + scene->_player->getAnchorPointInPoints().y));
    director.runFrames(30);
    ASSERT_EQ(ZUObjectPunchablePuzzlePiece::nextPuzzleObject(), nullptr) << "solved";
    // Then onto the floor trigger, which takes the wall away.
    scene->_player->setPosition(
        Vec2(16 * 3, -16 * 20 + scene->_player->getAnchorPointInPoints().y));
    director.runFrames(10);

    const engine::SdlImage after = shot("bopwick_puzzle_after.png");
    EXPECT_FALSE(ZUHeadlessScreen::near(after.pixel(16 * 29, 16 * 13), sky)) << "the crown";
    EXPECT_FALSE(ZUHeadlessScreen::near(after.pixel(16 * 19 + 8, 16 * 12 + 8), sky))
        << "a money block where the rewards begin";
    EXPECT_TRUE(ZUHeadlessScreen::near(after.pixel(16 * 27, 16 * 19), sky)) << "the wall gone";
}

}  // namespace
