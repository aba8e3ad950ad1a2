// The seven pacing species and one punched enemy going up in smoke, drawn headless with the
// built pictures over a floor. At 512 × 384 the room layer has scale 1, so each enemy covers
// its cells pixel for pixel.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "objects/enemies/ZUObjectPunchableBaddieBat.h"
#include "objects/enemies/ZUObjectPunchableBaddieBigFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieBounceyBall.h"
#include "objects/enemies/ZUObjectPunchableBaddieDragon.h"
#include "objects/enemies/ZUObjectPunchableBaddieEarWig.h"
#include "objects/enemies/ZUObjectPunchableBaddieFish.h"
#include "objects/enemies/ZUObjectPunchableBaddieScorpion.h"
#include "scenes/ZUGameScene.h"

using engine::RefPtr;
using engine::Vec2;

namespace {

class EnemiesScreenTest : public ZUScreenTest {};

TEST_F(EnemiesScreenTest, TheSevenSpeciesAndAPuffOfSmoke) {
    RefPtr<BWRoom> room = ZUTestRoom::withObjects({});
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22}));
    }
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    RefPtr<ZUGameScene> scene(ZUGameScene::createWithRoomAbstract(room.get()));
    ASSERT_NE(scene, nullptr);

    // Top-left cells: fliers and swimmers up high, walkers on the floor (row 22).
    struct Placed {
        ZUObjectpunchablebaddiepacing* enemy;
        Vec2 cell;
    };
    const std::vector<Placed> placed = {
        {ZUObjectPunchableBaddieBat::create(), {2, 4}},
        {ZUObjectPunchableBaddieBigFish::create(), {8, 4}},
        {ZUObjectPunchableBaddieFish::create(), {16, 4}},
        {ZUObjectPunchableBaddieDragon::create(), {22, 4}},
        {ZUObjectPunchableBaddieBounceyBall::create(), {2, 20}},
        {ZUObjectPunchableBaddieEarWig::create(), {8, 20}},
        {ZUObjectPunchableBaddieScorpion::create(), {14, 20}},
        {ZUObjectPunchableBaddieFish::create(), {22, 12}},  // punched below
    };
    for (const Placed& p : placed) {
        p.enemy->setTextureIndex(0);
        p.enemy->fitPictureToCells();
        const engine::Size size = p.enemy->sizeInSubBlocks();
        scene->attachObject(p.enemy, p.cell + Vec2(size.width / 2, size.height / 2));
        // Held still for the picture; the patrol frames still run.
        p.enemy->_paceSpeed = 0;
        p.enemy->_wallScanRows = 0;
    }
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene.get());
    director.runFrames(2);
    placed.back().enemy->gotPunched();
    director.runFrames(3);

    const std::string path =
        (std::filesystem::temp_directory_path() / "bopwick_enemies_screenshot.png").string();
    const engine::SdlImage image = _screen.frame(path);
    std::cout << "enemies screenshot: " << path << "\n";
    ASSERT_EQ(image.width(), 512);
    const engine::SdlImage::Pixel sky{102, 178, 255, 255};
    // Each picture is drawn where its box is (the big fish starts its swing 48 points up);
    // the sky shows between them.
    for (const Placed& p : placed) {
        const engine::Rect box = p.enemy->getBoundingBox();
        const int left = int(box.origin.x);
        const int top = int(-(box.origin.y + box.size.height));
        bool drawn = false;
        for (int y = 0; y < int(box.size.height) && !drawn; ++y) {
            for (int x = 0; x < int(box.size.width) && !drawn; ++x) {
                drawn = !ZUHeadlessScreen::near(image.pixel(left + x, top + y), sky, false);
            }
        }
        EXPECT_TRUE(drawn) << p.cell.x << ", " << p.cell.y;
    }
    EXPECT_TRUE(ZUHeadlessScreen::near(image.pixel(16 * 30, 16 * 10), sky));
}

}  // namespace
