// The hero in a small room of real ground blocks, drawn headless with the game's own sprite
// sheet and driven by scripted key presses through the HUD: a walk, a jump onto a ledge, a
// drop back to the floor and a duck under a low ceiling. Frames are kept under /tmp as
// bopwick_player_*.png to be looked at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/GameButtons.h"
#include "engine/scene/Director.h"
#include "engine/sdl/SdlImage.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "game/support/ZUTestRoom.h"
#include "hud/ZUHudLayer.h"
#include "level/BWObjDesc.h"
#include "level/BWRoom.h"
#include "player/ZUObjectPlayer.h"
#include "scenes/ZUGameScene.h"

using engine::GameButton;
using engine::SdlImage;

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr float kFloorTop = -16.0f * 22;       // rows 22 and 23
constexpr float kLedgeTop = -16.0f * 18;       // columns 12 to 15, rows 18 and 19
constexpr float kCeilingBottom = -16.0f * 20;  // columns 26 to 31, rows 18 and 19

class PlayerRunScreenTest : public ZUGameTest {
protected:
    void SetUp() override {
        ZUGameTest::SetUp();
        useFiles(ZUHeadlessScreen::builtRoot());
        ASSERT_TRUE(_screen.open(kWidth, kHeight));
        ASSERT_GT(loadSheet(), 0u);
    }

    void TearDown() override {
        _scene = nullptr;
        _room = nullptr;
        _screen.close();
        ZUGameTest::TearDown();
    }

    void addBlock(int x, int y) {
        _room->_objDescs.pushBack(ZUTestRoom::desc({.x = float(x), .y = float(y)}));
    }

    void buildRoom() {
        _room = BWRoom::create();
        _room->_scrollDirection = 8;
        _room->_flipX = false;
        _room->_backgroundClearColor = engine::ColorRGBA(0.45f, 0.7f, 0.95f, 1.0f);
        for (int x = 0; x < 32; x += 2) {
            addBlock(x, 22);
        }
        addBlock(12, 18);
        addBlock(14, 18);
        for (int x = 26; x < 32; x += 2) {
            addBlock(x, 18);
        }
        _scene = ZUGameScene::createWithRoomAbstract(_room.get());
        ASSERT_TRUE(_scene);
        ASSERT_EQ(_scene->roomLayer()->getScale(), 1.0f);
        _hud = ZUHudLayer::createWithScale(1.0f);
        _scene->addChild(_hud, 2147483647);

        _player = ZUObjectPlayer::createWithType(kZUObjectPlayerTypeStandard);
        ASSERT_NE(_player, nullptr);
        _player->setGameSceneDelegate(_scene.get());
        _player->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        _player->setHudInputDelegate(_hud);
        _hud->_player = _player;
        _scene->roomLayer()->addChild(_player, 2147483643);
        const engine::Vec2 anchor = _player->getAnchorPointInPoints();
        _player->setPosition(2 * 16 + anchor.x, kFloorTop + anchor.y);
        engine::Director::instance().runWithScene(_scene.get());
    }

    void frame() {
        step();
        ++_frame;
    }

    // Frames until `done` holds, at most `limit`.
    bool framesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            frame();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    void screenshot(const std::string& name) {
        std::optional<SdlImage> image = _screen.renderer()->readLastFrame();
        ASSERT_TRUE(image.has_value());
        const std::string path =
            (std::filesystem::temp_directory_path() / ("bopwick_player_" + name + ".png")).string();
        EXPECT_TRUE(image->savePng(path));
        const engine::Rect box = _player->getBoundingBox();
        std::cout << "frame " << _frame << " " << name << ": " << path << "  box (" << box.minX()
                  << ", " << box.minY() << ") - (" << box.maxX() << ", " << box.maxY() << ")\n";
    }

    float bottom() const { return _player->getBoundingBox().minY(); }
    float left() const { return _player->getBoundingBox().minX(); }

    ZUHeadlessScreen _screen;
    engine::RefPtr<BWRoom> _room;
    engine::RefPtr<ZUGameScene> _scene;
    ZUHudLayer* _hud = nullptr;
    ZUObjectPlayer* _player = nullptr;
    int _frame = 0;
};

TEST_F(PlayerRunScreenTest, WalkJumpOntoALedgeAndDuckUnderALowCeiling) {
    buildRoom();
    frame();
    ASSERT_TRUE(_player->_hitFloor);
    EXPECT_EQ(bottom(), kFloorTop);
    screenshot("0_start");

    // Walk right to full speed, on the floor all the way.
    press(GameButton::Right);
    for (int i = 0; i < 20; ++i) {
        frame();
        ASSERT_TRUE(_player->isOnFloor());
    }
    EXPECT_GE(_player->_textureIndex, ZUObjectPlayer::kFrameWalk0);
    EXPECT_LE(_player->_textureIndex, ZUObjectPlayer::kFrameWalk2);
    screenshot("1_walking");

    // Jump from far enough back to clear the ledge's side, then hold it to the top.
    ASSERT_TRUE(framesUntil([&] { return left() >= 60.0f; }, 120));
    press(GameButton::Jump);
    ASSERT_TRUE(framesUntil([&] { return _player->_velocityY < 0.0f; }, 40));
    EXPECT_GT(bottom(), kLedgeTop);
    EXPECT_EQ(_player->_textureIndex, ZUObjectPlayer::kFrameFalling);
    screenshot("2_jump_top");
    // Letting go of right at the top: friction brings the hero to a stop on the ledge.
    release(GameButton::Right);
    ASSERT_TRUE(framesUntil([&] { return _player->_hitFloor; }, 60));
    release(GameButton::Jump);
    EXPECT_EQ(bottom(), kLedgeTop) << "landed on the ledge";
    ASSERT_TRUE(framesUntil([&] { return std::abs(_player->_velocityX) < 0.05f; }, 60));
    frame();
    EXPECT_EQ(bottom(), kLedgeTop);
    EXPECT_EQ(_player->_textureIndex, ZUObjectPlayer::kFrameStanding);
    screenshot("3_on_ledge");

    // Off the ledge's right end and down to the floor.
    press(GameButton::Right);
    ASSERT_TRUE(framesUntil([&] { return bottom() == kFloorTop && _player->_hitFloor; }, 120));
    // Run on, then let go of right and duck: the slide carries the crouch under the ceiling.
    ASSERT_TRUE(framesUntil([&] { return left() >= 26 * 16 - 40; }, 120));
    release(GameButton::Right);
    press(GameButton::Down);
    ASSERT_TRUE(framesUntil([&] { return std::abs(_player->_velocityX) < 0.01f; }, 60));
    frame();
    EXPECT_GT(_player->getBoundingBox().maxX(), 26 * 16.0f) << "the crouch slid under the ceiling";
    EXPECT_EQ(_player->_textureIndex, ZUObjectPlayer::kFrameDucking);
    EXPECT_EQ(bottom(), kFloorTop);
    EXPECT_LE(_player->getBoundingBox().maxY(), kCeilingBottom);
    screenshot("4_ducked_under_ceiling");

    // Down let go under the ceiling: the hero stays down and crawls on.
    release(GameButton::Down);
    press(GameButton::Right);
    const float crawlStart = left();
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_TRUE(_player->_isForcedDucking) << "frame " << i;
    }
    EXPECT_GT(left(), crawlStart + 16);
    EXPECT_EQ(_player->_textureIndex, ZUObjectPlayer::kFrameDucking);
    EXPECT_EQ(bottom(), kFloorTop);
    EXPECT_LE(_player->getBoundingBox().maxY(), kCeilingBottom);
    screenshot("5_crawling");
}

}  // namespace
