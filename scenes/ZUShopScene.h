#pragma once

#include <array>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/input/Button.h"
#include "level/BWRoom.h"
#include "scenes/ZUGameScenePlay.h"
#include "scenes/eZUShopItem.h"

class ZUBMFont;

// The shop: a small playable room, pushed over the room that opened it (its delegate, paused
// underneath), where coins buy things for that room's player. The hero walks in, climbs a
// ladder to an item (or its button is tapped), sees a vehicle previewed on himself, answers an
// alert box, and leaves by the door or the right edge.
//
// Units: the item buttons and labels sit in window points, the room in room-layer points of
// the play scene (s = the room layer's scale).
class ZUShopScene : public ZUGameScenePlay {
public:
    struct Item {
        const char* name;
        const char* picture;
        int price;
    };
    static constexpr int kItemCount = 6;
    static constexpr std::array<Item, kItemCount> kItems = {{
        {"Motorbike", "MotorbikeFrame00.png", 30},
        {"PediCopter", "CopterFrame00.png", 40},
        {"Power Glove", "Ring.png", 10},
        {"Invincibility", "Invincibility.png", 20},
        {"Life", "Life.png", 30},
        {"Flight", "Flight.png", 50},
    }};

    static constexpr const char* kMusic = "Shop.wav";
    static constexpr const char* kDoorPicture = "ShopExitDoor.png";
    static constexpr const char* kCoinPicture = "CoinLarge.png";
    static constexpr const char* kFallingFrame = "StandardFalling.png";
    static constexpr const char* kJumpSound = "res/Sounds/Jump.wav";
    static constexpr const char* kGloveSound = "res/Sounds/GloveCollect.wav";
    static constexpr const char* kLifeSound = "res/Sounds/CollectLife2.wav";
    static constexpr const char* kWalkInKey = "walkIntoShop";
    static constexpr int kWalkInSteps = 46;
    static constexpr float kFadeInDuration = 0.5f;
    static constexpr float kJumpDuration = 0.5f;
    static constexpr float kJumpHeight = 60.0f;
    static constexpr float kVehiclePreviewDelay = 0.5f;
    static constexpr float kAskDistance = 10.0f;
    static constexpr float kRideOffDuration = 1.5f;
    static constexpr float kRideOffX = 512.0f;
    static constexpr float kCopterExitY = -192.0f;
    // Powers given to the shop's own hero last the whole visit; the room's hero gets these.
    static constexpr float kWholeVisit = 2147483648.0f;
    static constexpr float kPowerSeconds = 30.0f;
    static constexpr int kAlertZOrder = 2147483647;

    static ZUShopScene* createWithGameSceneDelegate(ZUGameScenePlay* delegate);
    // False without a delegate or when the room cannot be made.
    bool initWithGameSceneDelegate(ZUGameScenePlay* delegate);
    // The room as the shop builds it: floor, six ladders, the exit door.
    static BWRoom* createShopRoom();

    static const Item& item(int which) { return kItems[size_t(which)]; }
    // Whether `which` names an item.
    static bool isItem(int which) { return which >= 0 && which < kItemCount; }

    void buttonPressed(engine::Button* sender, engine::ButtonEvent event);
    void startPreviewAndRequestToBuy(eZUShopItem item, bool jump);
    void previewItem(eZUShopItem item);
    void createPlayerWithPurchaseType(eZUShopItem item, engine::Vec2 position);
    void checkEnoughCoins(eZUShopItem item);
    void buyItemConfirm(eZUShopItem item);
    void alertViewCallback(engine::Node* node, int button);
    void buyItem(eZUShopItem item);
    void rejectedPurchase(eZUShopItem item);

    // Whether the item's button takes a request now, judged on the delegate's player.
    bool isItemEnabled(eZUShopItem item) const;
    // The item button's bottom centre in the room layer's space.
    engine::Vec2 buttonPositionInRoom(eZUShopItem item) const;

    // --- ZUWorld ---------------------------------------------------------------------------
    bool isShopRoom() const override { return true; }
    // The shop door leads back to the room underneath.
    void enterDoor(int doorIndex) override;
    // The shop's edges lead nowhere but back (the right edge, in the update).
    void gotoNextRoom(BWRoom* room, int direction) override;
    void openShop() override {}

    void onEnter() override;
    void onEntryFinished() override;
    void onExitStarted() override;
    void onExit() override;
    void update(float dt) override;

    ZUGameScenePlay* _gameSceneDelegate = nullptr;  // not owned: the room underneath
    int _selectedItem = -1;
    bool _isRequestRunning = false;
    ZUBMFont* _itemNameLabel = nullptr;  // a child
    std::array<engine::Button*, kItemCount> _itemButtons{};
    std::array<ZUBMFont*, kItemCount> _priceLabels{};
    engine::RefPtr<BWRoom> _shopRoom;

protected:
    friend struct engine::Access;
    ZUShopScene() = default;

private:
    // Steps 2 to 5 of the frame: buttons, price labels, the ask by reach, the request's end,
    // the item's name.
    void updateItems();
    void leave();
    bool _isLeaving = false;
    // The track of the room underneath, which plays again when the shop closes.
    std::string _delegateMusic;
};
