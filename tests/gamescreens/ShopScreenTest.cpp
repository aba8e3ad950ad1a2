// The shop drawn headless with the game's sheet on a 640 × 360 window: with the purchase box
// open (/tmp/bopwick_shop_alert.png) and with the motorbike previewed on the hero
// (/tmp/bopwick_shop_motorbike.png); and the colours a label draws, against what was set.
#include <gtest/gtest.h>

#include <iostream>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/scenes/ShopFixture.h"
#include "game/support/ZUHeadlessScreen.h"
#include "ui/ZUBMFont.h"

using engine::SdlImage;

namespace {

class ShopScreenTest : public ShopFixture {
protected:
    void setUpGame() override {
        _window = engine::Size(640, 360);
        ASSERT_TRUE(_screen.open(int(_window.width), int(_window.height)));
        ShopFixture::setUpGame();
    }

    void TearDown() override {
        _screen.close();
        ShopFixture::TearDown();
    }

    ZUHeadlessScreen _screen;
};

TEST_F(ShopScreenTest, TheShopWithThePurchaseBoxOpen) {
    onLevel(14);
    ZUGlobalData::getInstance()->_coins = 45;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shop->startPreviewAndRequestToBuy(kZUShopItemLife, true);
    ASSERT_TRUE(stepUntil([&] { return alertOf(*shop) != nullptr; }, 60));
    step(20);
    // The finger on "no thanks": greyed, not black.
    ZUAlertBox* box = alertOf(*shop);
    const engine::Rect area = box->_button2Label->getBoundingBox();
    engine::Director::instance().eventDispatcher().dispatchTouchesBegan(
        {touchAt(1, box->convertToWorldSpace(engine::Vec2(area.origin.x + area.size.width / 2,
                                                          area.origin.y + area.size.height / 2)))});
    step();
    const SdlImage frame = _screen.frame("/tmp/bopwick_shop_alert.png");
    ASSERT_EQ(frame.width(), 640);
    std::cout << "shop with the purchase box: /tmp/bopwick_shop_alert.png\n";
    // The room's sandy clear colour shows in the top corner, the panel in the middle.
    EXPECT_TRUE(ZUHeadlessScreen::near(frame.pixel(2, 2), {204, 153, 64, 255}, false));
    EXPECT_FALSE(ZUHeadlessScreen::near(frame.pixel(320, 180), {204, 153, 64, 255}, false));
}

TEST_F(ShopScreenTest, TheMotorbikePreviewedOnTheHero) {
    onLevel(14);
    ZUGlobalData::getInstance()->_coins = 45;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    shop->startPreviewAndRequestToBuy(kZUShopItemMotorbike, true);
    step(40);
    ASSERT_EQ(shop->_player->_playerType, kZUObjectPlayerTypeMotorbike);
    EXPECT_FALSE(shop->_itemButtons[kZUShopItemMotorbike]->isVisible());
    _screen.frame("/tmp/bopwick_shop_motorbike.png");
    std::cout << "motorbike preview: /tmp/bopwick_shop_motorbike.png\n";
}

// What a label draws is the colour it was given: a glyph pixel that is white in the font
// shows the label's colour itself, not its square.
TEST_F(ShopScreenTest, ALabelDrawsTheColourItWasGiven) {
    engine::Director& director = engine::Director::instance();
    director.setClearColor(engine::ColorRGBA(0, 0, 0, 1));
    engine::Scene* scene = engine::Scene::create();
    director.runWithScene(scene);
    ZUBMFont* label = ZUBMFont::createWithString("A", false);
    ASSERT_NE(label, nullptr);
    label->setScale(4.0f);
    label->setPosition(320, 180);
    scene->addChild(label);
    step();
    // The brightest pixel of the glyph, drawn in white.
    const SdlImage white = _screen.frame();
    int bestX = 0, bestY = 0, best = -1;
    for (int y = 150; y < 210; ++y) {
        for (int x = 290; x < 350; ++x) {
            const SdlImage::Pixel p = white.pixel(x, y);
            if (p.r + p.g + p.b > best) {
                best = p.r + p.g + p.b;
                bestX = x;
                bestY = y;
            }
        }
    }
    const SdlImage::Pixel lit = white.pixel(bestX, bestY);
    ASSERT_GT(best, 3 * 200);
    auto times = [](uint8_t a, uint8_t b) { return uint8_t((a * b + 127) / 255); };

    const std::vector<engine::ColorRGB> colours = {
        {128, 128, 128}, {200, 100, 0}, {166, 166, 166}, {30, 200, 90}, {255, 0, 255}};
    for (const engine::ColorRGB& c : colours) {
        label->setColor(c);
        label->setString("A ");  // a new layout takes the colour too
        label->setString("A");
        step();
        const SdlImage::Pixel drawn = _screen.frame().pixel(bestX, bestY);
        const SdlImage::Pixel expected{times(lit.r, c.r), times(lit.g, c.g), times(lit.b, c.b),
                                       255};
        EXPECT_TRUE(ZUHeadlessScreen::near(drawn, expected, false))
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

}  // namespace
