// Every background picture but the game-over doors in one running room, 84 cells wide, drawn
// headless on a window of 1344 × 384 where the room layer has scale 1 and cell (c, r) is the
// 16 × 16 pixels from column 16c and row 16r. The hero stands in front of the silver castle's
// front part, which is drawn over him.
#include <filesystem>
#include <iostream>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "game/support/ZUTestRoom.h"
#include "hud/ZUHudLayer.h"
#include "level/BWRoom.h"
#include "objects/scenery/ZUObjectBckgndGfx.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScenePlay.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

constexpr int kPicture = 50;
constexpr int kWidth = 84;

class SceneryScreenTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(ZUHeadlessScreen::builtRoot());
        ASSERT_TRUE(_screen.open(16 * kWidth, 384));
        ASSERT_GT(loadSheet(), 0u);
    }

    void TearDown() override {
        _screen.close();
        ZUGameTest::TearDown();
    }

    ZUHeadlessScreen _screen;
};

TEST_F(SceneryScreenTest, PicturesZeroToTwelveAndAShopDoorWithTheCastleFrontOverTheHero) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({
        {.type = kPicture, .x = 0, .y = 0, .textureIndex = 11},    // leaves across the top
        {.type = kPicture, .x = 1, .y = 6, .textureIndex = 0},     // cloud
        {.type = kPicture, .x = 0, .y = 16, .textureIndex = 3},    // hill
        {.type = kPicture, .x = 9, .y = 16, .textureIndex = 1},    // underwater shrub
        {.type = kPicture, .x = 12, .y = 10, .textureIndex = 4},   // jungle tree
        {.type = kPicture, .x = 15, .y = 16, .textureIndex = 5},   // small jungle tree
        {.type = kPicture, .x = 17, .y = 12, .textureIndex = 2},   // shop front
        {.type = kPicture, .x = 28, .y = 18, .textureIndex = 12},  // small grey shop
        {.type = kPicture, .x = 33, .y = 17, .textureIndex = 13},  // shop door
        {.type = kPicture, .x = 37, .y = 2, .textureIndex = 6},    // forest tree
        {.type = kPicture, .x = 44, .y = 2, .textureIndex = 7},    // silver castle
        {.type = kPicture, .x = 56, .y = 2, .textureIndex = 8},    // silver castle, front part
        {.type = kPicture, .x = 64, .y = 2, .textureIndex = 9},    // golden castle
        {.type = kPicture, .x = 76, .y = 2, .textureIndex = 10},   // golden castle, front part
    });
    for (int x = 0; x < kWidth; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    room->_startupPlayerSubblockPosition = Vec2(58, 19);
    ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
    ASSERT_NE(scene, nullptr);
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    // The controls, scaled to this wide window, would hide half the room.
    scene->_hudLayer->setVisible(false);
    director.runFrames(60);

    ZUObjectPlayer* hero = scene->_player;
    ASSERT_NE(hero, nullptr);
    auto pictures = ZUTestRoom::objects<ZUObjectBckgndGfx>(*scene);
    ASSERT_EQ(pictures.size(), 14u);
    ZUObjectBckgndGfx* front = nullptr;
    for (ZUObjectBckgndGfx* picture : pictures) {
        if (picture->_textureIndex == 8) {
            front = picture;
        }
    }
    ASSERT_NE(front, nullptr);
    const engine::Rect heroBox = hero->getBoundingBox();
    ASSERT_TRUE(front->getBoundingBox().intersectsRect(heroBox));
    const auto& layer = scene->roomLayer()->getChildren();
    EXPECT_GT(layer.indexOf(front), layer.indexOf(hero)) << "drawn after the hero";

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_scenery_screenshot.png").string();
    const engine::SdlImage shown = _screen.frame(path);
    std::cout << "scenery screenshot: " << path << "\n";
    ASSERT_EQ(shown.width(), 16 * kWidth);

    // Where both are drawn, the front part is seen and the hero is not: the same pixels as
    // with the hero hidden.
    // (By opacity: the room shows and hides its objects itself every frame.)
    auto drawnWith = [&](bool heroShown, bool frontShown) {
        hero->setOpacity(heroShown ? 255 : 0);
        front->setOpacity(frontShown ? 255 : 0);
        director.runFrames(1);
        return _screen.frame();
    };
    const engine::SdlImage withoutHero = drawnWith(false, true);
    const engine::SdlImage withoutFront = drawnWith(true, false);
    const engine::SdlImage neither = drawnWith(false, false);
    int overlap = 0;
    int frontOnTop = 0;
    for (int y = 0; y < int(heroBox.size.height); ++y) {
        for (int x = 0; x < int(heroBox.size.width); ++x) {
            const int px = int(heroBox.origin.x) + x;
            const int py = -int(heroBox.maxY()) + y;
            const bool heroDrawn =
                !ZUHeadlessScreen::near(withoutFront.pixel(px, py), neither.pixel(px, py));
            const bool frontDrawn =
                !ZUHeadlessScreen::near(withoutHero.pixel(px, py), neither.pixel(px, py));
            if (heroDrawn && frontDrawn) {
                ++overlap;
                frontOnTop +=
                    ZUHeadlessScreen::near(shown.pixel(px, py), withoutHero.pixel(px, py));
            }
        }
    }
    EXPECT_GT(overlap, 100) << "the hero stands half behind the gate's pillar";
    EXPECT_EQ(frontOnTop, overlap);
}

}  // namespace
