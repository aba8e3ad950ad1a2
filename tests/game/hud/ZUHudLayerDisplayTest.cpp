// What the HUD shows: pad and button opacities, the coin counter, lives and the ring icon.
#include <cmath>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/input/OnScreenControls.h"
#include "ui/ZUBMFont.h"

using engine::Vec2;
using enum ZUHudControl;

namespace {

// A HUD that believes it is in the shop room, where the counter clicks.
class ShopHud : public ZUHudLayer {
public:
    // Passes this class's own init to the factory instead of using createWithScale, which would
    // build a plain ZUHudLayer without the override below.
    static ShopHud* create(float scale) {
        return engine::make<ShopHud>(&ShopHud::initWithScale, scale);
    }

protected:
    bool isShopRoomRunning() const override { return true; }
};

class ZUHudLayerDisplayTest : public HudFixture {};

TEST_F(ZUHudLayerDisplayTest, OpacitiesMoveOneUnitPerFrameTowardTheirTargets) {
    // Start: pad 153 rising to its idle 255; buttons 255 falling to 178.5, resting at 178.
    frame(100);
    // 153 + 100 = 253, still two short of the idle value. The buttons need only 77 steps from 255
    // to 178 and then hold there for the remaining frames.
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 253);
    EXPECT_EQ(picture(Punch)->getOpacity(), 178);
    EXPECT_EQ(picture(Jump)->getOpacity(), 178);

    began(1, kJump);  // a touch steps the colours too
    EXPECT_EQ(picture(Jump)->getOpacity(), 177);
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 254);
    // The press above made the first step, 178 to 177; 49 more reach 128, and the rest of the 60
    // frames must not go below it.
    frame(60);
    EXPECT_EQ(picture(Jump)->getOpacity(), 128);
    EXPECT_EQ(picture(Punch)->getOpacity(), 178);
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 255);

    ended(1, kJump);
    frame(20);
    // 128 + 20 = 148, so letting go adds no step of its own, unlike the press. The later frames
    // stop at 178, the same resting value that was reached from above.
    EXPECT_EQ(picture(Jump)->getOpacity(), 148);
    frame(100);
    EXPECT_EQ(picture(Jump)->getOpacity(), 178);

    began(2, kDown);
    frame(100);
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 178);
}

// The overlap is tested with no touch at all: the pad dims to the value it has while pressed, 255
// − 77 = 178, yet keeps its neutral picture because no direction is held.
TEST_F(ZUHudLayerDisplayTest, ThePadDimsWhileTheHeroIsBehindIt) {
    frame(110);
    ASSERT_EQ(_hud->_dPadSprite->getOpacity(), 255);
    // The room is scaled: its box meets the pad's only on screen, not in the room's numbers.
    _room->setScale(0.5f);
    _player->setPosition(140, 140);  // on screen (70, 70), on the pad
    frame(80);
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 178);
    EXPECT_TRUE(shows(_hud->_dPadSprite, "DPad_Neutral.png"));
    // At half scale this is (240, 200) on screen, clear of the pad, so the opacity climbs again at
    // once: 178 + 10 = 188.
    _player->setPosition(480, 400);
    frame(10);
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 188);
}

// On a desktop the pad and buttons fade out for a keyboard player: only what is drawn changes,
// never what the controls do or the opacities their own rules give them.
TEST_F(ZUHudLayerDisplayTest, HiddenTouchControlsStillWorkAndKeepTheirOwnOpacities) {
    engine::OnScreenControls& shown = engine::OnScreenControls::instance();
    shown.setMode(engine::OnScreenControls::Mode::Never);
    began(1, kJump);
    // The pressed button needs 127 steps from 255 to 128, so 130 frames let its own opacity settle
    // while the displayed one has faded to 0.
    frame(130);
    EXPECT_TRUE(_hud->isJumpPressed()) << "a tap still lands";
    EXPECT_EQ(picture(Jump)->getOpacity(), 128) << "the pressed button's own opacity";
    EXPECT_EQ(picture(Jump)->getDisplayedOpacity(), 0);
    EXPECT_EQ(_hud->_dPadSprite->getDisplayedOpacity(), 0);
    EXPECT_GT(_hud->_shopButton->getDisplayedOpacity(), 0) << "the shop button stays";
    EXPECT_EQ(_hud->_coinPlate->getDisplayedOpacity(), _hud->_coinPlate->getOpacity())
        << "the counters stay as they are";
    EXPECT_EQ(_hud->_livesPlate->getDisplayedOpacity(), _hud->_livesPlate->getOpacity());

    shown.setMode(engine::OnScreenControls::Mode::Always);
    // One frame is enough for the displayed opacity to match again, so switching to Always does
    // not wait for a slow fade in.
    frame(1);
    EXPECT_EQ(picture(Jump)->getDisplayedOpacity(), picture(Jump)->getOpacity());
    // The mode belongs to a shared instance, not to this HUD, so it is put back before the test
    // ends.
    shown.reset();
}

// Touch state and drawing are separate: the flags follow the fingers without a player, while the
// pictures and opacities keep their starting values, 153 for the pad and 255 for the button.
TEST_F(ZUHudLayerDisplayTest, WithoutAPlayerThePicturesStayAsTheyAre) {
    _hud->_player = nullptr;
    began(1, kUpLeft);
    began(2, kPunch);
    frame(5);
    EXPECT_EQ(flags(_hud), "L-U--P");
    EXPECT_TRUE(shows(_hud->_dPadSprite, "DPad_Neutral.png"));
    EXPECT_TRUE(shows(picture(Punch), "Button_A_Up.png"));
    EXPECT_EQ(_hud->_dPadSprite->getOpacity(), 153);
    EXPECT_EQ(picture(Punch)->getOpacity(), 255);
    EXPECT_FALSE(_hud->_ringIcon->isVisible());
}

TEST_F(ZUHudLayerDisplayTest, TheCoinCounterEasesTowardTheCount) {
    ZUGlobalData::getInstance()->_coins = 100;
    std::vector<std::string> shown;
    for (int i = 0; i < 4; ++i) {
        frame();
        shown.push_back(_hud->_coinsLabel->getString());
    }
    // 10, 19, 27.1, 34.39: a tenth of the way each frame.
    EXPECT_EQ(shown, (std::vector<std::string>{"10", "19", "27", "34"}));
    // Tenth steps only approach 100, so this checks that the label ends on the exact count and
    // does not stay just short of it.
    frame(200);
    EXPECT_EQ(_hud->_coinsLabel->getString(), "100");

    ZUGlobalData::getInstance()->_coins = 40;  // a purchase
    frame();
    // The easing works downwards too: a tenth of the 60 coins spent is 6, and 100 − 6 = 94.
    EXPECT_EQ(_hud->_coinsLabel->getString(), "94");
    frame(200);
    EXPECT_EQ(_hud->_coinsLabel->getString(), "40");
    EXPECT_EQ(_audio->effectCount(ZUHudLayer::kCoinSound), 0u);  // not in the shop
}

TEST_F(ZUHudLayerDisplayTest, InTheShopEachVisibleStepOfTheCounterClicks) {
    // A new HUD starts its counter at the current count, so 50 has to be set before it is created
    // and 20 after it, which leaves a run of 30 to count down.
    ZUGlobalData::getInstance()->_coins = 50;
    ShopHud* hud = ShopHud::create(kScale);
    ASSERT_NE(hud, nullptr);
    _scene->addChild(hud);
    ZUGlobalData::getInstance()->_coins = 20;
    size_t steps = 0;
    std::string last = hud->_coinsLabel->getString();
    for (int i = 0; i < 200; ++i) {
        frame();
        // Counts changes of the text, not frames: near the end the value moves by less than one
        // coin per frame, and frames that leave the number as it was must not click. The fixture's
        // own HUD counts in the same scene but stays silent.
        if (hud->_coinsLabel->getString() != last) {
            last = hud->_coinsLabel->getString();
            ++steps;
        }
    }
    EXPECT_EQ(last, "20");
    EXPECT_GT(steps, 5u);
    EXPECT_EQ(_audio->effectCount(ZUHudLayer::kCoinSound), steps);
    for (const engine::AudioCall& call : _audio->effectsPlayed()) {
        EXPECT_FALSE(call.loop);
        EXPECT_FLOAT_EQ(call.gain, 0.2f);
        EXPECT_FLOAT_EQ(call.pitch, 1.0f);
    }
}

TEST_F(ZUHudLayerDisplayTest, AfterARoomChangeTheCounterShowsTheCountAtOnce) {
    ZUGlobalData::getInstance()->_coins = 100;
    engine::Scene* next = engine::Scene::create();
    ZUHudLayer* hud = addHud(next, addRoom(next));
    ZUGlobalData::getInstance()->_coins = 250;  // picked up while the room slid in
    engine::Director::instance().replaceScene(next);
    // The new HUD gets one update here. Easing from 100 would show 100 + 150 / 10 = 115, so 250
    // means that the first update takes the count as it is.
    frame(2);  // the scene changes after the first frame's updates
    EXPECT_EQ(hud->_coinsLabel->getString(), "250");
}

TEST_F(ZUHudLayerDisplayTest, LivesCounterFollowsTheCoinsAndTheRingFollowsTheLives) {
    struct Case {
        int coins;
        float livesX;  // the coin label's width pushes the lives to the right
    };
    const float w = 512;
    // Fixture pictures: coin 16 wide, so the label sits 4 to its right; glyph cells 8 × 2.25.
    const std::vector<Case> cases = {
        {5, 0.2f * w},
        {1234, 0.075f * w + 0.075f * w + 4 + 4 * 8 * 2.25f},
    };
    // With 5 coins the label ends at 38.4 + 38.4 + 4 + 18 = 98.8, left of the lives' minimum of
    // 102.4, so the minimum holds. With 1234 it ends at 76.8 + 4 + 72 = 152.8 and pushes the lives
    // there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        ZUGlobalData::getInstance()->_coins = c.coins;
        ZUGlobalData::getInstance()->_lives = 12;
        ZUHudLayer* hud = addHud(_scene, addRoom(_scene));
        frame();
        EXPECT_EQ(hud->_coinsLabel->getString(), std::to_string(c.coins));
        EXPECT_EQ(hud->_livesLabel->getString(), "12");
        EXPECT_NEAR(hud->_livesPlate->getPositionX(), c.livesX, 1e-3);
        EXPECT_NEAR(hud->_ringIcon->getPositionX(), c.livesX + 0.075f * w + 2 * 8 * 2.25f, 1e-3);
        EXPECT_FLOAT_EQ(hud->_ringIcon->getPositionY(), hud->_livesPlate->getPositionY() - 1);
    }
}

TEST_F(ZUHudLayerDisplayTest, TheRingIconShowsWhileTheRingIsHeld) {
    struct Case {
        bool ring, usable;
        bool visible;
        const char* frame;
    };
    const std::vector<Case> cases = {
        {false, true, false, "Ring.png"},
        {true, true, true, "Ring.png"},
        {true, false, true, "Ring_Grayscale.png"},
        {true, true, true, "Ring.png"},
    };
    // The last row repeats the second so that the icon must also change back from grey once the
    // ring is usable again, not only turn grey.
    for (const Case& c : cases) {
        _player->ring = c.ring;
        _player->ringUsable = c.usable;
        frame();
        EXPECT_EQ(_hud->_ringIcon->isVisible(), c.visible);
        EXPECT_TRUE(shows(_hud->_ringIcon, c.frame)) << c.frame;
    }
}

TEST_F(ZUHudLayerDisplayTest, ShowLivesAndShopButtonAndFlyingTargets) {
    _hud->showLives(false);
    EXPECT_FALSE(_hud->_livesPlate->isVisible());
    _hud->showPause(false);
    EXPECT_FALSE(_hud->_shopButton->isVisible());
    _hud->showPause(true);
    EXPECT_TRUE(_hud->_shopButton->isVisible());

    const Vec2 coinPlate(0.075f * 512, 0.95f * 320 / kScale);
    EXPECT_FLOAT_EQ(_hud->_coinPlate->getPositionX(), coinPlate.x);
    EXPECT_FLOAT_EQ(_hud->_coinPlate->getPositionY(), coinPlate.y);
    // The HUD lays itself out on its 512-wide virtual screen, but flying targets are given in
    // screen points, hence the factor: (38.4 − 8) × 0.9375 = 28.5.
    const Vec2 coin = _hud->coinElementPos();
    EXPECT_FLOAT_EQ(coin.x, (coinPlate.x - 8) * kScale);
    EXPECT_FLOAT_EQ(coin.y, coinPlate.y * kScale);
    frame();
    const Vec2 life = _hud->lifeElementPos();
    EXPECT_FLOAT_EQ(life.x, (_hud->_livesPlate->getPositionX() - 8) * kScale);
    EXPECT_FLOAT_EQ(life.y, coinPlate.y * kScale);
}

TEST_F(ZUHudLayerDisplayTest, BadScalesGiveNoHud) {
    // NAN compares false with everything and INFINITY is greater than zero, so a plain test for
    // zero or less would let both through.
    for (float scale : {0.0f, -1.0f, NAN, INFINITY}) {
        EXPECT_EQ(ZUHudLayer::createWithScale(scale), nullptr) << scale;
    }
}

}  // namespace
