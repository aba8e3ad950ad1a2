#include "scenes/ZUShopScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "game/scenes/ShopFixture.h"
#include "hud/ZUHudLayer.h"
#include "player/ZUObjectPlayer.h"
#include "state/ZUGlobalData.h"
#include "ui/ZUBMFont.h"
#include "world/eZUObjectPlayer_LadderState.h"

using engine::GameButton;
using engine::Vec2;

namespace {

class ZUShopSceneTest : public ShopFixture {
protected:
    static ZUGlobalData& data() { return *ZUGlobalData::getInstance(); }

    // A level that allows the vehicle, when the item is one.
    static int levelFor(eZUShopItem item) { return item == kZUShopItemPediCopter ? 6 : 14; }

    // Asks for the item as a climb does and steps until the box is open; null when none came.
    static ZUAlertBox* askFor(ZUShopScene& shop, eZUShopItem item) {
        shop.startPreviewAndRequestToBuy(item, false);
        if (stepUntil([&] { return alertOf(shop) != nullptr; }, 60)) {
            step(20);  // opened up
        }
        return alertOf(shop);
    }

    // The hero standing on the floor under the item's ladder.
    static void standUnder(ZUShopScene& shop, eZUShopItem item) {
        ZUObjectPlayer* hero = shop._player;
        hero->setPosition(shop.buttonPositionInRoom(item).x, hero->getPositionY());
        step(10);
    }
};

TEST_F(ZUShopSceneTest, NoDelegateMeansNoShop) {
    EXPECT_EQ(ZUShopScene::createWithGameSceneDelegate(nullptr), nullptr);
}

TEST_F(ZUShopSceneTest, TheRoomIsBuiltAsListedAndNotMirrored) {
    engine::RefPtr<BWRoom> room(ZUShopScene::createShopRoom());
    ASSERT_NE(room, nullptr);
    EXPECT_FALSE(room->_flipX);
    EXPECT_EQ(room->_scrollDirection, 1);
    EXPECT_EQ(room->_startupPlayerSubblockPosition, Vec2(4, 17.5f));
    EXPECT_EQ(room->_bgMusicFileName, ZUShopScene::kMusic);
    int floor = 0, ladders = 0, doors = 0;
    for (const BWObjDesc* desc : room->_objDescs) {
        const Vec2 at = desc->_subBlockCoord;
        if (desc->_type == 1) {
            ++floor;
            EXPECT_TRUE(int(at.x) % 2 == 0 && (at.y == 20 || at.y == 22)) << at.x << "," << at.y;
        } else if (desc->_type == 35) {
            ++ladders;
            EXPECT_TRUE(int(at.x) % 4 == 2 && at.x >= 6 && at.x <= 26) << at.x;
            EXPECT_TRUE(at.y == 14 || at.y == 16 || at.y == 18) << at.y;
        } else if (desc->_type == 50) {
            ++doors;
            EXPECT_EQ(at, Vec2(2, 15));
            EXPECT_EQ(desc->_textureIndex, 13);
        }
    }
    EXPECT_EQ(floor, 32);
    EXPECT_EQ(ladders, 18);
    EXPECT_EQ(doors, 1);
}

TEST_F(ZUShopSceneTest, TheSetUpPlacesButtonsByRealDivisionAndWalksTheHeroIn) {
    onLevel(14);
    ZUGameScenePlay* room = openRoom();
    ASSERT_NE(room, nullptr);
    room->enterDoor(13);
    step(2);
    ZUShopScene* shop = runningShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->_gameSceneDelegate, room);
    for (int i = 0; i < ZUShopScene::kItemCount; ++i) {
        const engine::Button* button = shop->_itemButtons[size_t(i)];
        ASSERT_NE(button, nullptr);
        EXPECT_NEAR(button->getPositionX(), (i / 6.0 * 0.745 + 0.223) * 512, 1e-3) << i;
        EXPECT_EQ(button->getPositionY(), 176.0f);
        EXPECT_EQ(button->getName(), ZUShopScene::item(i).name);
        EXPECT_EQ(shop->_priceLabels[size_t(i)]->getString(),
                  std::to_string(ZUShopScene::item(i).price));
    }
    EXPECT_FALSE(shop->_touchEnabled);
    EXPECT_FALSE(shop->_hudLayer->_shopButton->isVisible());
    EXPECT_EQ(shop->_camera._cameraBounds.size.width, 512.0f);

    // 46 steps to the right, one a frame, then the hero stands.
    const float startX = shop->_player->getPositionX();
    EXPECT_TRUE(shop->_player->isScheduled(ZUShopScene::kWalkInKey));
    step(ZUShopScene::kWalkInSteps - 2);
    EXPECT_TRUE(shop->_player->isScheduled(ZUShopScene::kWalkInKey));
    step(2);
    EXPECT_FALSE(shop->_player->isScheduled(ZUShopScene::kWalkInKey));
    step(30);
    EXPECT_GT(shop->_player->getPositionX(), startX + 20);
    const float walkedTo = shop->_player->getPositionX();
    step(30);
    EXPECT_NEAR(shop->_player->getPositionX(), walkedTo, 0.5f);
    EXPECT_EQ(shop->_player->getOpacity(), 255);
}

// The buttons sit in window points and the ladders in the room: at 4:3 and at 16:9 a climb up
// each ladder reaches its item and asks for it.
TEST_F(ZUShopSceneTest, ClimbingEachLadderAsksForItsItemAt4By3And16By9) {
    for (const engine::Size window : {engine::Size(512, 384), engine::Size(640, 360)}) {
        for (int i = 0; i < ZUShopScene::kItemCount; ++i) {
            const auto item = eZUShopItem(i);
            _window = window;
            restart();
            onLevel(levelFor(item));
            data()._coins = 0;
            ZUShopScene* shop = openShop();
            ASSERT_NE(shop, nullptr);
            standUnder(*shop, item);
            press(GameButton::Up);
            const bool asked = stepUntil([&] { return shop->_selectedItem != -1; }, 240);
            release(GameButton::Up);
            EXPECT_TRUE(asked) << window.width << " item " << i;
            EXPECT_EQ(shop->_selectedItem, i) << window.width;
        }
    }
}

// Judged on the player of the room underneath; the price label goes with its button.
TEST_F(ZUShopSceneTest, EachButtonIsEnabledByItsRuleWithItsPriceLabel) {
    struct Case {
        const char* what;
        int level;
        std::function<void(ZUObjectPlayer&)> setUp;
        eZUShopItem item;
        bool enabled;
    };
    const auto nothing = [](ZUObjectPlayer&) {};
    const std::vector<Case> cases = {
        {"motorbike where the level allows it", 14, nothing, kZUShopItemMotorbike, true},
        {"motorbike elsewhere", 1, nothing, kZUShopItemMotorbike, false},
        {"copter where the level allows it", 6, nothing, kZUShopItemPediCopter, true},
        {"copter elsewhere", 14, nothing, kZUShopItemPediCopter, false},
        {"glove", 1, nothing, kZUShopItemPowerGlove, true},
        {"glove while held", 1, [](ZUObjectPlayer& p) { p._hasRing = true; }, kZUShopItemPowerGlove,
         false},
        {"glove in water", 1, [](ZUObjectPlayer& p) { p.setInWater(true); }, kZUShopItemPowerGlove,
         false},
        {"invincibility", 1, nothing, kZUShopItemInvincibility, true},
        {"invincibility while invincible", 1,
         [](ZUObjectPlayer& p) { p.setInvincibilityCountdown(5); }, kZUShopItemInvincibility,
         false},
        {"life", 1, [](ZUObjectPlayer& p) { p.setInWater(true); }, kZUShopItemLife, true},
        {"flight", 1, nothing, kZUShopItemFlight, true},
        {"flight while flying", 1, [](ZUObjectPlayer& p) { p.setCanFlyCountdown(5); },
         kZUShopItemFlight, false},
    };
    for (const Case& c : cases) {
        restart();
        onLevel(c.level);
        ZUShopScene* shop = openShop();
        ASSERT_NE(shop, nullptr) << c.what;
        c.setUp(*shop->_gameSceneDelegate->_player);
        step();
        EXPECT_EQ(shop->_itemButtons[size_t(c.item)]->isEnabled(), c.enabled) << c.what;
        EXPECT_EQ(shop->_priceLabels[size_t(c.item)]->isVisible(), c.enabled) << c.what;
    }
}

TEST_F(ZUShopSceneTest, With29CoinsTheMotorbikeIsPreviewedThenGivesWayToTheHeroOnFoot) {
    onLevel(14);
    data()._coins = 29;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    engine::Button* button = shop->_itemButtons[kZUShopItemMotorbike];
    shop->startPreviewAndRequestToBuy(kZUShopItemMotorbike, true);
    EXPECT_EQ(shop->_selectedItem, kZUShopItemMotorbike);
    EXPECT_TRUE(shop->_isRequestRunning);

    // The jump to the item (0.5 s), then the preview on the hero.
    step(31);
    ASSERT_NE(shop->_player, nullptr);
    EXPECT_EQ(shop->_player->_playerType, kZUObjectPlayerTypeMotorbike);
    EXPECT_FALSE(button->isVisible());
    EXPECT_EQ(shop->_itemNameLabel->getString(), "Motorbike");

    // Half a second later the coins are counted: too few, no box.
    step(31);
    EXPECT_EQ(alertOf(*shop), nullptr);
    EXPECT_EQ(shop->_player->_playerType, kZUObjectPlayerTypeStandard);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(shop->_selectedItem, -1);
    EXPECT_EQ(data()._coins, 29);
    const float halfHeight = button->getBoundingBox().size.height / 2;
    EXPECT_LT(shop->_player->getPosition().distance(
                  shop->buttonPositionInRoom(kZUShopItemMotorbike) + Vec2(0, halfHeight)),
              8.0f);
    EXPECT_EQ(shop->_gameSceneDelegate->_player->_playerType, kZUObjectPlayerTypeStandard);
}

// Every item bought once: the coins, the save, and what the room underneath gets.
TEST_F(ZUShopSceneTest, EveryItemBoughtOnceChangesTheRoomUnderneath) {
    struct Case {
        eZUShopItem item;
        std::function<void(ZUShopScene&, ZUObjectPlayer& theirs)> check;
    };
    const std::vector<Case> cases = {
        {kZUShopItemMotorbike,
         [](ZUShopScene&, ZUObjectPlayer& theirs) {
             EXPECT_EQ(theirs._playerType, kZUObjectPlayerTypeMotorbike);
         }},
        {kZUShopItemPediCopter,
         [](ZUShopScene&, ZUObjectPlayer& theirs) {
             EXPECT_EQ(theirs._playerType, kZUObjectPlayerTypeCopter);
         }},
        {kZUShopItemPowerGlove,
         [](ZUShopScene& shop, ZUObjectPlayer& theirs) {
             EXPECT_TRUE(theirs._hasRing);
             EXPECT_TRUE(shop._player->_hasRing);
         }},
        {kZUShopItemInvincibility,
         [](ZUShopScene& shop, ZUObjectPlayer& theirs) {
             EXPECT_TRUE(theirs._isInvincible);
             EXPECT_EQ(theirs._invincibilityCountdown, 30.0f);
             EXPECT_EQ(shop._player->_invincibilityCountdown, 2147483648.0f);
         }},
        {kZUShopItemLife, [](ZUShopScene&, ZUObjectPlayer&) { EXPECT_EQ(data()._lives, 4); }},
        {kZUShopItemFlight,
         [](ZUShopScene& shop, ZUObjectPlayer& theirs) {
             EXPECT_TRUE(theirs._isFlying);
             EXPECT_EQ(theirs._flightCountdown, 30.0f);
             EXPECT_TRUE(shop._player->_isFlying);
         }},
    };
    for (const Case& c : cases) {
        restart();
        onLevel(levelFor(c.item));
        data()._coins = 100;
        ZUShopScene* shop = openShop();
        ASSERT_NE(shop, nullptr);
        ZUAlertBox* box = askFor(*shop, c.item);
        ASSERT_NE(box, nullptr) << c.item;
        const std::string name = ZUShopScene::item(c.item).name;
        const int price = ZUShopScene::item(c.item).price;
        EXPECT_EQ(box->_titleLabel->getString(), "buy " + name + "?");
        EXPECT_EQ(
            box->_messageLabel->getString(),
            "You have 100 Coins. Exchange " + std::to_string(price) + " Coins for " + name + "?");
        EXPECT_EQ(box->_button1Label->getString(), "yes");
        EXPECT_EQ(box->_button2Label->getString(), "no thanks");
        answer(box, ZUAlertBox::kAffirmativeButton);
        EXPECT_EQ(data()._coins, 100 - price) << c.item;
        EXPECT_EQ(shop->_selectedItem, -1);
        EXPECT_TRUE(shop->_player->isAlive());
        EXPECT_EQ(shop->_player->_ladderState, kZUObjectPlayer_LadderStateNone);
        c.check(*shop, *shop->_gameSceneDelegate->_player);
        // Saved at once.
        EXPECT_EQ(_settings->getString(ZUGlobalData::kCoinsKey),
                  ZUGlobalData::encodeCoins(100 - price))
            << c.item;
        EXPECT_GT(_settings->flushCount(), 0u);
    }
}

// Declined, or too few coins by the time of the answer: nothing is spent and the hero lets
// go of the ladder; a vehicle's preview gives way to the hero on foot at the button.
TEST_F(ZUShopSceneTest, ARejectedRequestSpendsNothing) {
    struct Case {
        const char* what;
        eZUShopItem item;
        int button;
        int coinsWhileOpen;  // the coins when the answer comes
    };
    const std::vector<Case> cases = {
        {"no thanks to the glove", kZUShopItemPowerGlove, 0, 100},
        {"yes to the glove without the coins any more", kZUShopItemPowerGlove, 1, 9},
        {"no thanks to the motorbike", kZUShopItemMotorbike, 0, 100},
        {"yes to the life without the coins any more", kZUShopItemLife, 1, 29},
    };
    for (const Case& c : cases) {
        restart();
        onLevel(levelFor(c.item));
        data()._coins = 100;
        ZUShopScene* shop = openShop();
        ASSERT_NE(shop, nullptr) << c.what;
        ZUAlertBox* box = askFor(*shop, c.item);
        ASSERT_NE(box, nullptr) << c.what;
        data()._coins = c.coinsWhileOpen;
        const int lives = data()._lives;
        answer(box, c.button);
        EXPECT_EQ(data()._coins, c.coinsWhileOpen) << c.what;
        EXPECT_EQ(data()._lives, lives) << c.what;
        EXPECT_FALSE(shop->_gameSceneDelegate->_player->_hasRing) << c.what;
        EXPECT_EQ(shop->_selectedItem, -1) << c.what;
        EXPECT_TRUE(shop->_player->isAlive()) << c.what;
        EXPECT_EQ(shop->_player->getOpacity(), 255) << c.what;
        EXPECT_EQ(shop->_player->_playerType, kZUObjectPlayerTypeStandard) << c.what;
        EXPECT_EQ(shop->_player->_ladderState, kZUObjectPlayer_LadderStateNone) << c.what;
        EXPECT_TRUE(shop->_itemButtons[size_t(c.item)]->isVisible()) << c.what;
        EXPECT_EQ(shop->_gameSceneDelegate->_player->_playerType, kZUObjectPlayerTypeStandard);
    }
}

// After a purchase at the top of a ladder the hero drops; he cannot ask again until he has
// landed, then the same climb asks again.
TEST_F(ZUShopSceneTest, NoSecondAskBeforeTheHeroLands) {
    onLevel(1);
    data()._coins = 100;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    standUnder(*shop, kZUShopItemLife);
    press(GameButton::Up);
    ASSERT_TRUE(stepUntil([&] { return alertOf(*shop) != nullptr; }, 240));
    step(20);
    answer(alertOf(*shop), ZUAlertBox::kAffirmativeButton);
    ASSERT_EQ(data()._coins, 70);
    EXPECT_TRUE(shop->_isRequestRunning);
    // Up still held: the hero is at the item, but asks nothing while the request runs.
    bool askedInTheAir = false;
    bool landed = false;
    for (int i = 0; i < 120 && !landed; ++i) {
        step();
        askedInTheAir = askedInTheAir || shop->_selectedItem != -1;
        landed = !shop->_isRequestRunning;
    }
    release(GameButton::Up);
    EXPECT_FALSE(askedInTheAir);
    ASSERT_TRUE(landed);
    EXPECT_TRUE(shop->_player->isOnFloor());
    step();
    press(GameButton::Up);
    EXPECT_TRUE(stepUntil([&] { return shop->_selectedItem == kZUShopItemLife; }, 240));
    release(GameButton::Up);
}

// The shop's HUD counts the coins down after a purchase, with a click at each step.
TEST_F(ZUShopSceneTest, TheCoinCounterClicksDownInTheShop) {
    onLevel(1);
    data()._coins = 60;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ZUAlertBox* box = askFor(*shop, kZUShopItemFlight);
    ASSERT_NE(box, nullptr);
    answer(box, ZUAlertBox::kAffirmativeButton);
    const size_t clicksBefore = _audio->effectCount(ZUHudLayer::kCoinSound);
    std::vector<std::string> shown = {shop->_hudLayer->_coinsLabel->getString()};
    for (int i = 0; i < 120; ++i) {
        step();
        const std::string text = shop->_hudLayer->_coinsLabel->getString();
        if (shown.back() != text) {
            shown.push_back(text);
        }
    }
    EXPECT_EQ(shown.back(), "10");
    EXPECT_GT(shown.size(), 5u) << "counted, not jumped";
    EXPECT_EQ(_audio->effectCount(ZUHudLayer::kCoinSound) - clicksBefore, shown.size() - 1);
    for (const engine::AudioCall& call : _audio->effectsPlayed()) {
        if (call.path == ZUHudLayer::kCoinSound) {
            EXPECT_EQ(call.gain, 0.2f);
        }
    }
    // The room underneath counts nothing aloud: it is not the running scene.
    EXPECT_FALSE(shop->_gameSceneDelegate->_hudLayer->isShopRoomRunning());
}

// Flight bought in the shop: the room underneath flies 30 s; the shop's own hero flies on for
// the whole visit, silently, and the long countdown overflows nothing.
TEST_F(ZUShopSceneTest, FlightLastsThirtySecondsBelowAndTheWholeVisitAbove) {
    onLevel(1);
    data()._coins = 100;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ZUAlertBox* box = askFor(*shop, kZUShopItemFlight);
    ASSERT_NE(box, nullptr);
    answer(box, ZUAlertBox::kAffirmativeButton);
    ZUGameScenePlay* room = shop->_gameSceneDelegate;
    ZUObjectPlayer* theirs = room->_player;
    // The room underneath has started its loop; the shop's hero flies silently, without a bar.
    EXPECT_EQ(_audio->effectCount(ZUObjectPlayer::kFlightSound), 1u);
    EXPECT_FALSE(_audio->isLoopPlaying(shop->_player->_flightSoundId));
    EXPECT_EQ(shop->_player->_flightProgressBar->getParent(), nullptr);

    step(60 * 40);
    EXPECT_TRUE(shop->_player->_isFlying);
    EXPECT_TRUE(theirs->_isFlying) << "the room underneath waits, paused";

    shop->enterDoor(13);
    step(2);
    ASSERT_EQ(engine::Director::instance().getRunningScene(), room);
    EXPECT_TRUE(_audio->isLoopPlaying(theirs->_flightSoundId)) << "heard below";
    step(60 * 29);
    EXPECT_TRUE(theirs->_isFlying);
    step(60 * 2);
    EXPECT_FALSE(theirs->_isFlying);
}

TEST_F(ZUShopSceneTest, InvincibilityForTheWholeVisitOverflowsNothing) {
    onLevel(1);
    data()._coins = 100;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ZUAlertBox* box = askFor(*shop, kZUShopItemInvincibility);
    ASSERT_NE(box, nullptr);
    answer(box, ZUAlertBox::kAffirmativeButton);
    step(60 * 40);
    EXPECT_TRUE(shop->_player->_isInvincible);
    EXPECT_GT(shop->_player->_invincibilityCountdown, 2147483000.0f);
}

// With nothing selected, walking off the right edge closes the shop; with an item selected it
// does not.
TEST_F(ZUShopSceneTest, TheRightEdgeClosesTheShopWhenNothingIsSelected) {
    for (const bool selected : {false, true}) {
        restart();
        onLevel(1);
        data()._coins = 100;
        ZUShopScene* shop = openShop();
        ASSERT_NE(shop, nullptr);
        ZUGameScenePlay* room = shop->_gameSceneDelegate;
        if (selected) {
            ASSERT_NE(askFor(*shop, kZUShopItemLife), nullptr);
        }
        shop->_player->setPosition(500, shop->_player->getPositionY());
        press(GameButton::Right);
        step(30);
        release(GameButton::Right);
        step(2);
        EXPECT_EQ(engine::Director::instance().getRunningScene() == room, !selected);
    }
}

// The shop door takes the hero back; the door he came in by is not taken again at once, and the
// room's shop button shows again.
TEST_F(ZUShopSceneTest, TheExitDoorGoesBackToTheRoomUnderneath) {
    onLevel(1);
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    ZUGameScenePlay* room = shop->_gameSceneDelegate;
    // In the doorway (the door's cells start at column 2, three wide).
    shop->_player->setPositionX(3.5f * 16);
    step();
    press(GameButton::Up);
    ASSERT_TRUE(
        stepUntil([&] { return engine::Director::instance().getRunningScene() == room; }, 30));
    step(30);
    EXPECT_EQ(engine::Director::instance().getRunningScene(), room) << "up held: not back in";
    release(GameButton::Up);
    EXPECT_TRUE(room->_hudLayer->_shopButton->isVisible());
    EXPECT_TRUE(room->_player->isAlive());
}

// The HUD's shop button, tapped or keyed, slides the shop in over the paused room.
TEST_F(ZUShopSceneTest, TheShopButtonSlidesTheShopIn) {
    onLevel(1);
    ZUGameScenePlay* room = openRoom();
    ASSERT_NE(room, nullptr);
    press(GameButton::Shop);
    step();
    release(GameButton::Shop);
    EXPECT_TRUE(room->isPaused());
    EXPECT_FALSE(room->_hudLayer->isMultipleTouchEnabled());
    EXPECT_TRUE(stepUntil([] { return runningShop() != nullptr; }, 60));
    ASSERT_NE(runningShop(), nullptr);
    EXPECT_EQ(runningShop()->_gameSceneDelegate, room);
    EXPECT_TRUE(runningShop()->_hudLayer->isShopRoomRunning());

    // Back through the shop's door: the room runs again and hears touches.
    runningShop()->enterDoor(13);
    step(2);
    ASSERT_EQ(engine::Director::instance().getRunningScene(), room);
    EXPECT_FALSE(room->isPaused());
    EXPECT_TRUE(room->_hudLayer->isMultipleTouchEnabled());
    const float x = room->_player->getPositionX();
    press(GameButton::Right);
    step(20);
    release(GameButton::Right);
    EXPECT_GT(room->_player->getPositionX(), x + 10);
}

// Tapping items: one request at a time, however many taps come before the box opens.
TEST_F(ZUShopSceneTest, ASecondTapBeforeTheBoxOpensAsksNothing) {
    onLevel(1);
    ZUGlobalData::getInstance()->_coins = 100;
    ZUShopScene* shop = openShop();
    ASSERT_NE(shop, nullptr);
    auto tap = [&](eZUShopItem item) {
        const engine::Button* button = shop->_itemButtons[size_t(item)];
        const engine::Rect box = button->getBoundingBox();
        const Vec2 at(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
        engine::EventDispatcher& dispatcher = engine::Director::instance().eventDispatcher();
        dispatcher.dispatchTouchesBegan({touchAt(5, at)});
        dispatcher.dispatchTouchesEnded({touchAt(5, at)});
    };
    tap(kZUShopItemLife);
    EXPECT_EQ(shop->_selectedItem, kZUShopItemLife);
    step(5);
    tap(kZUShopItemFlight);
    EXPECT_EQ(shop->_selectedItem, kZUShopItemLife);
    step(60);
    int boxes = 0;
    for (engine::Node* child : shop->getChildren()) {
        boxes += dynamic_cast<ZUAlertBox*>(child) != nullptr ? 1 : 0;
    }
    EXPECT_EQ(boxes, 1);
}

}  // namespace
