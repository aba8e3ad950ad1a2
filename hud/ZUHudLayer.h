#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/base/Vec2.h"
#include "engine/input/GameButtons.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/SpriteBatchNode.h"
#include "hud/ZUHudControl.h"
#include "hud/ZUHudControlState.h"
#include "world/ZUHudInput.h"
#include "world/ZUHudPlayerDelegate.h"

namespace engine {
class Node;
class Sprite;
struct Touch;
}  // namespace engine

class ZUBMFont;
class ZUWorld;

// False for a hidden node; otherwise whether its bounding box (in its parent's space)
// contains `point`.
bool checkNodeForTouch(const engine::Node* node, const engine::Vec2& point);

// The control surface of a playable room: a direction pad at the lower left, punch (A) and
// jump (B) at the lower right, the shop button at the top right, and the coin and lives
// counters with the ring icon at the top left. It lays itself out on a virtual screen 512
// points wide and is scaled to the window.
//
// Touches become six pressed flags that the player reads every frame. Each control is held
// by one touch id, so several fingers work at once and a finger can slide around the pad.
// The desktop's keys and controller (engine::GameButtons) press the same six flags: a flag
// reads as pressed while a touch or a key holds it, and neither cancels the other. A key
// counts where a tap would (touches enabled, its control shown), and like a finger it counts
// for the HUD it was pressed on: keys already held when a HUD is made or its touches are
// reset count again once let go and pressed anew, unless `transferStateFromHud` carries them
// over. A flag the game clears so stays clear while the key that set it is held.
class ZUHudLayer : public engine::SpriteBatchNode, public ZUHudInput {
public:
    static constexpr const char* kSheetTexture = "res/InGameGFX/GameSprites.png";
    static constexpr const char* kRegionPicture = "res/InGameGFX/object_shadow_square.png";
    static constexpr const char* kCoinSound = "res/Sounds/Coin Pickup.wav";
    static constexpr float kVirtualWidth = 512.0f;
    static constexpr int kCapacity = 29;
    static constexpr int kUpdatePriority = 2;
    static constexpr size_t kControlCount = 6;
    // A landing touch is given to the first region it lies in: the pad's directions in this
    // order, then the pad's centre, then the buttons in this order. Release goes the same way.
    static constexpr std::array<ZUHudControl, 4> kPadControls = {
        ZUHudControl::Left, ZUHudControl::Right, ZUHudControl::Down, ZUHudControl::Up};
    static constexpr std::array<ZUHudControl, 2> kButtonControls = {ZUHudControl::Punch,
                                                                    ZUHudControl::Jump};

    // `scale` is window width / 512; zero or less gives nothing.
    static ZUHudLayer* createWithScale(float scale);
    bool initWithScale(float scale);

    // --- What the player reads -------------------------------------------------------------
    bool isPressed(ZUHudControl control) const;
    bool isLeftPressed() const override { return isPressed(ZUHudControl::Left); }
    bool isRightPressed() const override { return isPressed(ZUHudControl::Right); }
    bool isUpPressed() const override { return isPressed(ZUHudControl::Up); }
    bool isDownPressed() const override { return isPressed(ZUHudControl::Down); }
    bool isJumpPressed() const override { return isPressed(ZUHudControl::Jump); }
    bool isPunchPressed() const override { return isPressed(ZUHudControl::Punch); }

    // A control's row of the table: its touch flag and touch id, its region and picture.
    const ZUHudControlState& control(ZUHudControl which) const {
        return _controls[static_cast<size_t>(which)];
    }

    // --- Touches ---------------------------------------------------------------------------
    void setMultipleTouchEnabled(bool enabled);
    bool isMultipleTouchEnabled() const { return _touchEnabled; }
    // Lets go of every control: flags false, touch ids −1; held keys count again once pressed
    // anew.
    void resetTouches() override;
    // Lets go of up only (the shop does this to the room it returns to, so the door the hero
    // came out of is not entered again).
    void clearUpPressed();
    // Takes over the held controls of the previous room's HUD, their fingers and keys.
    void transferStateFromHud(ZUHudLayer* other);

    // --- Showing controls ------------------------------------------------------------------
    void showAllButtons() override { showAll(true); }
    void hideAllButtons() override { showAll(false); }
    // A control's region, and a button's picture with it.
    void showControl(ZUHudControl which, bool show);
    void showLeft(bool show) { showControl(ZUHudControl::Left, show); }
    void showRight(bool show) { showControl(ZUHudControl::Right, show); }
    void showUp(bool show) override { showControl(ZUHudControl::Up, show); }
    void showDown(bool show) override { showControl(ZUHudControl::Down, show); }
    void showPunch(bool show) override { showControl(ZUHudControl::Punch, show); }
    void showJump(bool show) override { showControl(ZUHudControl::Jump, show); }
    // The shop button.
    void showPause(bool show);
    void showLives(bool show);

    // Pictures and opacities of the pad and buttons for what is pressed; each call moves the
    // opacities one unit toward their targets. Nothing before a player is set.
    void colorPressedButtons();
    // Window-space targets for coins and lives flying to their counters.
    engine::Vec2 coinElementPos() const;
    engine::Vec2 lifeElementPos() const;
    // Opens the shop room over the room this HUD belongs to, and stops hearing touches.
    void gotoShop();
    // Whether the running scene is the shop room this HUD belongs to, where the counter clicks
    // at each step.
    virtual bool isShopRoomRunning() const;

    void update(float dt) override;
    void onEntryFinished() override;
    void onExit() override;

    ZUHudPlayerDelegate* _player = nullptr;  // not owned; set by the play scene
    ZUWorld* _world = nullptr;               // not owned: the room this HUD is part of

    // Opacity targets; the game-over room lowers them.
    float _padUsedOpacity = 178.5f;
    float _buttonPressedOpacity = 128.0f;
    float _padIdleOpacity = 255.0f;
    float _buttonReleasedOpacity = 178.5f;

    int _padTouchId = -1;  // the touch that owns the whole pad
    int _centreTouchId = -1;

    // The invisible centre of the pad, which claims a touch for the pad but sets no flag.
    engine::Sprite* _padCentreRegion = nullptr;
    // Holds the pad and the button pictures (see showTouchControlsAsTheDesktopWants).
    engine::Node* _touchControls = nullptr;
    engine::Sprite* _dPadSprite = nullptr;
    engine::Sprite* _shopButton = nullptr;
    engine::Sprite* _coinPlate = nullptr;
    engine::Sprite* _livesPlate = nullptr;
    ZUBMFont* _livesLabel = nullptr;
    ZUBMFont* _coinsLabel = nullptr;
    engine::Sprite* _ringIcon = nullptr;

    float _displayedCoins = 0.0f;  // eases toward the real count
    int _shownCoins = 0;
    float _viewHeight = 0.0f;
    float _viewWidth = 0.0f;

protected:
    friend struct engine::Access;
    ZUHudLayer() = default;
    bool init() override;

private:
    static constexpr size_t kKeyCount = engine::GameButtons::kButtonCount;

    // Touches come through the dispatcher: began never claims, and cancelled is ended.
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);

    ZUHudControlState& entry(ZUHudControl which) { return _controls[static_cast<size_t>(which)]; }
    // The pad and buttons fade as engine::OnScreenControls says; nothing they do changes.
    void showTouchControlsAsTheDesktopWants();
    // A key or controller button holds `button` for this HUD while `control` is shown.
    bool keyHolds(engine::GameButton button, const engine::Sprite* control) const;
    // Held keys count for this HUD again only once they have been let go and pressed again.
    void ignoreHeldKeys();
    void ignoreKeyIfHeld(engine::GameButton button);
    void readKeys();
    // Releases the controls of fingers the dispatcher no longer follows (lifted while the HUD
    // could not hear them).
    void releaseLostTouches();
    void releaseTouch(int id);

    // Every control's region and picture, then touches on or off.
    void showAll(bool show);
    engine::Sprite* addRegion(float x, float y, float width, float height,
                              const engine::Vec2& anchor, int z);
    engine::Sprite* addFrameSprite(engine::Node* parent, const std::string& frame);
    void setFrameIfDifferent(engine::Sprite* sprite, const std::string& frame);

    // In the order of ZUHudControl.
    std::array<ZUHudControlState, kControlCount> _controls{{
        {.key = engine::GameButton::Left},
        {.key = engine::GameButton::Right},
        {.key = engine::GameButton::Up},
        {.key = engine::GameButton::Down},
        {.key = engine::GameButton::Jump,
         .releasedFrame = "Button_B_Up.png",
         .pressedFrame = "Button_B_Down.png"},
        {.key = engine::GameButton::Punch,
         .releasedFrame = "Button_A_Up.png",
         .pressedFrame = "Button_A_Down.png"},
    }};
    engine::RefPtr<engine::TouchListener> _touchListener;
    bool _touchEnabled = false;
    // Per key, the press (GameButtons::pressCount) that no longer counts for this HUD: the
    // one held when the game let go of the controls. A later press counts, however short.
    std::array<std::optional<uint32_t>, kKeyCount> _ignoredKeyPress{};
};
