#pragma once

#include <array>
#include <cstdint>

#include "engine/base/ColorRGB.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/input/TouchListener.h"
#include "objects/ZUObject.h"

namespace engine {
struct Touch;
}

class ZUBMFont;

// A picture of the room that is never solid and holds no cell: clouds, shrubs, hills, trees,
// castle walls, leaves and the shop front, and the doors (the shop door, the way into the shop
// and out of it again, and the game-over room's two doors). The texture index picks the
// picture, its size, its tint and whether it is drawn behind or in front of the player.
//
// Four pictures watch the player every frame: the shop front suggests a vehicle to a hero on
// foot in front of it, and a door greys while he is away, lights up when he stands in front
// and is taken with up or down. The game-over doors are also taken by a touch, which jumps
// the hero into them.
class ZUObjectBckgndGfx : public ZUObject {
public:
    struct Row {
        const char* picture;
        engine::Size size;  // in cells
        engine::ColorRGB color;
        int zOrder;
    };

    static constexpr unsigned int kShopIndex = 2;
    static constexpr unsigned int kLeavesIndex = 11;
    static constexpr unsigned int kShopDoorIndex = 13;
    static constexpr unsigned int kReturnDoorIndex = 14;
    static constexpr unsigned int kStartOverDoorIndex = 15;
    static constexpr int kBehind = -1;
    static constexpr int kInFront = 2147483647;
    static constexpr engine::ColorRGB kWhite{255, 255, 255};
    static constexpr engine::ColorRGB kSilver{229, 229, 255};
    static constexpr engine::ColorRGB kGolden{255, 229, 102};
    static constexpr engine::ColorRGB kMiniShopGrey{168, 168, 168};
    static constexpr engine::ColorRGB kDoorAwayGrey{166, 166, 166};
    static constexpr std::array<Row, 16> kRows = {{
        {"Cloud.png", {4, 2}, kWhite, kBehind},
        {"UnderwaterShrub.png", {2, 6}, kWhite, kBehind},
        {"Shop.png", {10, 10}, kWhite, kBehind},
        {"Hill.png", {8, 6}, kWhite, kBehind},
        {"JungleTree.png", {2, 12}, kWhite, kBehind},
        {"JungleTree.png", {1, 6}, kWhite, kBehind},
        {"ForestTree.png", {7, 20}, kWhite, kBehind},
        {"CastlePart00.png", {12, 20}, kSilver, kBehind},
        {"CastlePart01.png", {8, 20}, kSilver, kInFront},
        {"CastlePart00.png", {12, 20}, kGolden, kBehind},
        {"CastlePart01.png", {8, 20}, kGolden, kInFront},
        {"ForestLeaves.png", {4, 4}, kWhite, kBehind},
        {"ShopMini.png", {4, 4}, kMiniShopGrey, kBehind},
        {"ShopExitDoor.png", {3, 5}, kWhite, kBehind},
        {"GameOverReturnExitDoor.png", {3, 5}, kWhite, kBehind},
        {"GameOverStartOverExitDoor.png", {3, 5}, kWhite, kBehind},
    }};

    // The player is in front of a door within this many points sideways (and within his own
    // height up or down).
    static constexpr float kDoorReach = 25.0f;
    static constexpr float kDoorTintDuration = 0.4f;
    // The shop front suggests a vehicle within its picture's width divided by this.
    static constexpr double kBubbleReachDivisor = 1.25;
    // A touch in a game-over door's bottom points does not take it.
    static constexpr float kDoorTouchFloor = 10.0f;
    static constexpr float kJumpHeight = 70.0f;
    static constexpr float kJumpSpeed = 500.0f;  // points per second
    static constexpr float kShortestJump = 0.5f;
    static constexpr float kLongestJump = 0.9f;
    static constexpr float kPriceLabelScale = 1.4f;
    static constexpr const char* kFallingFrame = "StandardFalling.png";
    static constexpr const char* kCoinFrame = "CoinLarge.png";
    static constexpr const char* kJumpSound = "res/Sounds/Jump.wav";

    static ZUObjectBckgndGfx* create();
    ~ZUObjectBckgndGfx() override;

    void onEnter() override;
    void update(float dt) override;
    engine::Size sizeInSubBlocks() const override;
    std::vector<std::string> eligibleTextures() const override;
    bool shouldAquireLocalSubBlockAsSolid(int x, int y) const override;
    // The index's row again, even when the index is out of the list and changed nothing.
    void setTextureIndex(unsigned int index) override;
    // Pictures hold no cells: nothing is claimed, and the answer is false.
    bool attachToGridAtCoord(const engine::Vec2& cell) override;

    // Registers (true) or drops (false) a touch listener that never claims a touch.
    void setUserInteractionEnabled(bool enabled);
    // A touch on a game-over door jumps the player into it; never claims the touch.
    bool onTouchBegan(const engine::Touch& touch);
    // The end of that jump: the game-over room asks its question.
    void postJump();
    bool isDoorType() const;

    // The jump into a game-over door from `distance` points away, in seconds.
    static float jumpDuration(float distance);
    // What the return door costs on level `levelNumber`; nothing without a level.
    static int returnPrice(int levelNumber);

    engine::Size _sizeInSubBlocks;
    bool _userInteractionEnabled = false;
    engine::RefPtr<engine::TouchListener> _touchListener;
    // The return door's decorations, made once.
    engine::Sprite* _coinSprite = nullptr;
    ZUBMFont* _priceLabel = nullptr;

protected:
    friend struct engine::Access;
    ZUObjectBckgndGfx() = default;

private:
    const Row& row() const;
    void applyRow();
    void widenLeaves();
    void decorateReturnDoor();
    void suggestVehicle();
    void watchDoor();
};
