#pragma once

// What the shop sells; the number is also the tag of the item's button.
enum eZUShopItem : int {
    kZUShopItemMotorbike = 0,
    kZUShopItemPediCopter = 1,
    kZUShopItemPowerGlove = 2,
    kZUShopItemInvincibility = 3,
    kZUShopItemLife = 4,
    kZUShopItemFlight = 5,
};
