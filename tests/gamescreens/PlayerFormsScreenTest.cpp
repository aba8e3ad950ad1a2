// Each vehicle and water form in a room of its own, drawn headless with the built pictures:
// the bike in the air nose up, the copter hovering, the boat on its water line, the swimmer
// in a pool and the hero dropping into one. At 512 × 384 the room layer has scale 1.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/support/ZUScreenTest.h"
#include "game/support/ZUTestRoom.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayerBoat.h"
#include "player/ZUObjectPlayerWaterFalling.h"
#include "scenes/ZUGameScenePlay.h"

namespace {

// Runs one table of player forms through the same steps: build a room, start a play scene in it,
// run a set number of frames, then test the player's state and save a picture. Each row carries
// its form, pool depth, start cell, frame count and a check of its own. The Director and the
// screen are shared by the rows, so each pass ends by restarting and loading the pictures again
// before the next room is built.
class PlayerFormsScreenTest : public ZUScreenTest {};

// A floor on row 22 and, from `poolTop` down to it, a pool between walls in columns 0 and 30
// (none for a negative row).
engine::RefPtr<BWRoom> roomWithPool(int poolTop) {
    engine::RefPtr<BWRoom> room = ZUTestRoom::withObjects({});
    room->_backgroundClearColor = engine::ColorRGBA(0.4f, 0.7f, 1.0f, 1.0f);
    // Blocks are two cells wide, so x = 0, 2 … 30 covers all 32 columns.
    for (int x = 0; x < 32; x += 2) {
        room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = 22, .textureIndex = 1}));
    }
    if (poolTop >= 0) {
        // The walls climb in steps of two rows, so an even `poolTop` meets the floor exactly: 10
        // gives blocks at rows 10 to 20, while 20 gives a single block on each side.
        for (int y = poolTop; y < 22; y += 2) {
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = 0, .y = float(y), .textureIndex = 1}));
            room->_objDescs.pushBack(ZUTestRoom::desc({.x = 30, .y = float(y), .textureIndex = 1}));
        }
        // Column 2 is the first one clear of the left wall, which takes columns 0 and 1.
        room->_objDescs.pushBack(
            ZUTestRoom::desc({.type = 11, .x = 2, .y = float(poolTop), .textureIndex = 1}));
    }
    return room;
}

TEST_F(PlayerFormsScreenTest, EachFormInItsRoom) {
    struct Case {
        const char* name;
        eZUObjectPlayerType type;
        int poolTop;
        engine::Vec2 start;
        int frames;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        bool (*check)(const ZUObjectPlayer& player);
    };
    const std::vector<Case> cases = {
        {"motorbike",
         kZUObjectPlayerTypeMotorbike,
         -1,
         {10, 8},
         6,
         [](const ZUObjectPlayer& p) { return p.getRotation() == -10.0f; }},
        {"copter",
         kZUObjectPlayerTypeCopter,
         -1,
         {14, 8},
         20,
         [](const ZUObjectPlayer& p) { return p.getPositionY() > -300.0f; }},
        {"boat",
         kZUObjectPlayerTypeBoat,
         20,
         {10, 14},
         90,
         [](const ZUObjectPlayer& p) {
             // Exact equality: the boat has to be resting on the line by frame 90, not bobbing
             // near it.
             return p.getPositionY() == ZUObjectPlayerBoat::kWaterLineY;
         }},
        {"swimmer",
         kZUObjectPlayerTypeWater,
         10,
         {14, 15},
         20,
         [](const ZUObjectPlayer& p) { return p._isInWater; }},
        {"falling",
         kZUObjectPlayerTypeWaterFalling,
         12,
         {14, 2},
         40,
         [](const ZUObjectPlayer& p) {
             // The cast relies on this row's type creating the falling form.
             return static_cast<const ZUObjectPlayerWaterFalling&>(p)._isFalling &&
                    p.getSpriteFrame() == engine::SpriteFrameCache::instance().getSpriteFrameByName(
                                              "FallingIntoWater.png");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<BWRoom> room = roomWithPool(c.poolTop);
        // Form and start cell are set on the room before the scene is built from it.
        room->_startupPlayerType = c.type;
        room->_startupPlayerSubblockPosition = c.start;
        ZUGameScenePlay* scene = ZUGameScenePlay::sceneWithRoom(room.get());
        // An ASSERT ends the whole test, so later forms are not run; a failed EXPECT lets them go
        // on.
        ASSERT_NE(scene, nullptr);
        engine::Director& director = engine::Director::instance();
        director.runWithScene(scene);
        director.runFrames(c.frames);
        ASSERT_NE(scene->_player, nullptr);
        EXPECT_EQ(scene->_player->_playerType, c.type);
        EXPECT_TRUE(c.check(*scene->_player)) << "at y = " << scene->_player->getPositionY();

        const std::string path = (std::filesystem::temp_directory_path() /
                                  ("bopwick_form_" + std::string(c.name) + ".png"))
                                     .string();
        const engine::SdlImage image = _screen.frame(path);
        std::cout << c.name << " screenshot: " << path << "\n";
        ASSERT_EQ(image.width(), 512);
        // The form's picture covers the sky at its centre.
        const engine::Vec2 centre =
            scene->_player->getParent()->convertToWorldSpace(scene->_player->getPosition());
        // The room's clear colour in bytes: 0.4 × 255 = 102, 0.7 × 255 = 178.5, cut to 178.
        const engine::SdlImage::Pixel sky{102, 178, 255, 255};
        // Only the rooms without a pool are sampled, since there the sky is the plain backdrop.
        if (c.poolTop < 0) {
            // World y counts up and picture rows count down, hence 384 minus y: a centre at y =
            // 256 is read from row 128.
            EXPECT_FALSE(
                ZUHeadlessScreen::near(image.pixel(int(centre.x), 384 - int(centre.y)), sky));
        }
        restart();
        useFiles(ZUHeadlessScreen::builtRoot());
        ASSERT_GT(loadSheet(), 0u);
    }
}

}  // namespace
