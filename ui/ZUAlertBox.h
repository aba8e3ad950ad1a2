#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Sprite.h"

namespace engine {
struct Touch;
}

class ZUBMFont;

// The game's modal question: a panel with a title, a wrapped message and two text buttons.
// It pops open with a sound, takes every touch while open (also outside the panel), greys a
// button while the finger is on it, reports the press on release (the right-hand button 1,
// the left-hand one 0) and shrinks away.
//
// Keys and the controller answer it too: left and right choose a button, jump or the shop key
// presses the chosen one, punch or pause presses the left-hand one. While it is open the keys
// are its alone, and the keys that answered it count for nothing else (engine::GameButtons).
//
// Units: panel points; the box is scaled to (window width / 512) × 2.5 once open.
class ZUAlertBox : public engine::Sprite {
public:
    using Callback = std::function<void(engine::Node*, int)>;

    static constexpr const char* kFrame = "AlertBox.png";
    static constexpr const char* kOpenSound = "res/Sounds/AlertBoxOpen.wav";
    static constexpr float kOpenDuration = 0.25f;
    static constexpr float kCloseDuration = 0.125f;
    static constexpr float kDesignWidth = 512.0f;
    static constexpr float kScaleOfWidth = 2.5f;
    static constexpr float kTitleScale = 0.6f;
    static constexpr float kTextScale = 0.5f;
    static constexpr float kMessageMargin = 12.0f;
    static constexpr float kButtonInset = 9.0f;
    static constexpr int kAffirmativeButton = 1;  // the right-hand one
    static constexpr int kNegativeButton = 0;     // the left-hand one

    static ZUAlertBox* createWithTitle(const std::string& title, const std::string& message,
                                       const std::string& button1, const std::string& button2);
    bool initWithTitle(const std::string& title, const std::string& message,
                       const std::string& button1, const std::string& button2);
    ~ZUAlertBox() override;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    // Places the labels for the content size; the message gets its wrap width here.
    void layout();
    void setContentSize(const engine::Size& size) override;
    // Lets go of the touches and the keys, drops the labels, then shrinks and fades away and
    // leaves its parent.
    void close();

    // The box opened at full size: (window width / 512) × 2.5.
    static float openScale();
    // A label's bounding box widened by 10 % of its width and 50 % of its height on each side;
    // none for a missing, hidden or empty label.
    static std::optional<engine::Rect> hitArea(const ZUBMFont* label);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;

    ZUBMFont* _titleLabel = nullptr;
    ZUBMFont* _messageLabel = nullptr;
    ZUBMFont* _button1Label = nullptr;
    ZUBMFont* _button2Label = nullptr;
    engine::RefPtr<engine::TouchListener> _touchListener;
    Callback _callback;
    // The button the keys chose: 1, 0, or none.
    std::optional<int> _keyChoice;

protected:
    friend struct engine::Access;
    ZUAlertBox() = default;
    bool init() override;

private:
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    // Button 1 or 0 under the point (in the box's space), the right-hand one first.
    std::optional<int> buttonAt(const engine::Vec2& point) const;
    ZUBMFont* buttonLabel(int button) const;
    void greyOnly(std::optional<int> button);
    // The call-back, when there is one, then close.
    void press(int button);
    void readKeys();
    void releaseKeys();

    bool _holdsKeys = false;
    bool _closing = false;
};
