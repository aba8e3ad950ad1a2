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
        stepUntil([&] { return alertOf(shop) != nullptr; }, 60);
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

    // 46 steps to the right, then the hero stands.
    const float startX = shop->_player->getPositionX();
    step(ZUShopScene::kWalkInSteps + 30);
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
        EXPECT_EQ(box->_titleLabel->getString(),
                  "buy " + std::string(ZUShopScene::item(c.item).name) + "?");
        shop->alertViewCallback(box, ZUAlertBox::kAffirmativeButton);
        const int price = ZUShopScene::item(c.item).price;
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

}  // namespace
