// The HUD over an empty room, drawn headless with the game's own sprite sheet. The frame is
// kept at /tmp/bopwick_hud_screen.png to be looked at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/null/MemorySettings.h"
#include "engine/platform/LocalFiles.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/sdl/SdlImage.h"
#include "engine/sdl/SdlRenderer.h"
#include "game/support/ZUGameTest.h"
#include "game/support/ZUHeadlessScreen.h"
#include "hud/ZUHudLayer.h"
#include "state/ZUGlobalData.h"
#include "world/ZUHudPlayerDelegate.h"

using engine::SdlImage;
using engine::Vec2;
using enum ZUHudControl;

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 320;
constexpr float kScale = kWidth / 512.0f;

// A hero holding the ring, standing in the middle of the room.
class StandInPlayer : public engine::Sprite, public ZUHudPlayerDelegate {
public:
    static StandInPlayer* create() {
        return engine::make<StandInPlayer>([](StandInPlayer* object) { return object->init(); });
    }
    void processInput(bool) override {}
    bool canUseRing() override { return true; }
    bool hasRing() const override { return true; }
    const engine::Node* playerNode() const override { return this; }
};

class HudScreenTest : public ZUGameTest {
protected:
    void setUpGame() override {
        useFiles(ZUHeadlessScreen::builtRoot());
        ASSERT_TRUE(_screen.open(kWidth, kHeight));
        engine::Director& director = engine::Director::instance();
        director.setClearColor(engine::ColorRGBA(0.4f, 0.6f, 0.9f, 1.0f));
        loadSheet();
        ZUGlobalData::getInstance()->_coins = 1234;

        engine::Scene* room = engine::Scene::create();
        director.runWithScene(room);
        engine::Node* layer = engine::Node::create();
        room->addChild(layer);
        StandInPlayer* player = StandInPlayer::create();
        player->setContentSize(engine::Size(25, 41));
        player->setPosition(240, 120);
        layer->addChild(player);
        _hud = ZUHudLayer::createWithScale(kScale);
        ASSERT_NE(_hud, nullptr);
        _hud->_player = player;
        room->addChild(_hud, 2147483647);
    }

    void TearDown() override {
        _screen.close();
        ZUGameTest::TearDown();
    }

    SdlImage frame() {
        step();
        return _screen.frame();
    }

    // The pixel showing a point of the HUD's virtual screen.
    static SdlImage::Pixel at(const SdlImage& image, Vec2 hudPoint) {
        const Vec2 p = hudPoint * kScale;
        return image.pixel(int(p.x), kHeight - 1 - int(p.y));
    }

    static bool sheetHas(const char* frame) {
        return engine::SpriteFrameCache::instance().getSpriteFrameByName(frame) != nullptr;
    }

    ZUHeadlessScreen _screen;
    ZUHudLayer* _hud = nullptr;
};

TEST_F(HudScreenTest, HudOverAnEmptyRoom) {
    SdlImage idle = frame();
    ASSERT_EQ(idle.width(), kWidth);
    ASSERT_EQ(idle.height(), kHeight);

    // A finger on left, the jump key down: both light up the same way.
    engine::Touch finger;
    finger.id = 1;
    finger.location = Vec2(28, 75) * kScale;
    finger.startLocation = finger.previousLocation = finger.location;
    engine::Director::instance().eventDispatcher().dispatchTouchesBegan({finger});
    engine::GameButtons::instance().press(engine::GameButton::Jump, engine::InputSource::Keyboard,
                                          1);
    SdlImage lit = frame();
    ASSERT_TRUE(lit.savePng("/tmp/bopwick_hud_screen.png"));
    idle.savePng("/tmp/bopwick_hud_screen_idle.png");

    for (const char* needed :
         {"DPad_Neutral.png", "DPad_Left.png", "Button_A_Up.png", "Button_B_Up.png",
          "Button_B_Down.png", "ShopButton.png", "CoinLarge.png", "Life.png", "Ring.png",
          "BMFont_1.png", "BMFont_3.png"}) {
        if (!sheetHas(needed)) {
            GTEST_SKIP() << needed << " is not in the sprite sheet yet";
        }
    }
    // Nothing of the HUD lies at the top middle: that is the room's sky.
    const SdlImage::Pixel kSky = at(lit, Vec2(256, 300));
    EXPECT_EQ(kSky, at(idle, Vec2(256, 300)));
    // The touch regions are invisible: sky where no picture lies over them.
    EXPECT_EQ(at(lit, Vec2(4, 145)), kSky) << "left region";
    EXPECT_EQ(at(lit, Vec2(160, 140)), kSky) << "right region";
    EXPECT_EQ(at(lit, Vec2(300, 200)), kSky) << "the room";
    EXPECT_EQ(at(lit, Vec2(380, 150)), kSky) << "above the punch button";
    // Pad, buttons, shop button, coin and ring are drawn.
    const Vec2 pad = _hud->_dPadSprite->getPosition();
    EXPECT_NE(at(lit, pad), kSky) << "pad";
    EXPECT_NE(at(lit, _hud->control(Punch).picture->getPosition()), kSky) << "punch";
    EXPECT_NE(at(lit, _hud->control(Jump).picture->getPosition()), kSky) << "jump";
    const engine::Rect shop = _hud->_shopButton->getBoundingBox();
    EXPECT_NE(at(lit, Vec2(shop.midX(), shop.midY())), kSky) << "shop";
    EXPECT_TRUE(_hud->_ringIcon->isVisible());
    EXPECT_NE(at(lit, _hud->_ringIcon->getPosition()), kSky) << "ring";

    // Pressing changed the pad's and the jump button's pictures, and nothing of the punch
    // (its opacity moved one unit, which is not a visible change).
    auto differs = [&](const engine::Sprite* sprite) {
        auto far = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)) > 8; };
        const engine::Rect box = sprite->getBoundingBox();
        int changed = 0;
        for (float x = box.minX(); x < box.maxX(); x += 2) {
            for (float y = box.minY(); y < box.maxY(); y += 2) {
                const SdlImage::Pixel a = at(lit, Vec2(x, y));
                const SdlImage::Pixel b = at(idle, Vec2(x, y));
                changed += far(a.r, b.r) || far(a.g, b.g) || far(a.b, b.b) ? 1 : 0;
            }
        }
        return changed;
    };
    EXPECT_GT(differs(_hud->_dPadSprite), 20);
    EXPECT_GT(differs(_hud->control(Jump).picture), 20);
    EXPECT_EQ(differs(_hud->control(Punch).picture), 0);
}

}  // namespace
