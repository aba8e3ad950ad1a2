#pragma once

#include <SDL_events.h>
#include <SDL_gamecontroller.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"

namespace engine {

// Turns SDL events into the game's input:
//   - the left mouse button and every finger become touches, each with an id that stays the
//     same from began to ended (the mouse is id 0, fingers take the lowest free id from 1),
//     dispatched through the director's event dispatcher in design points;
//   - keys and game-controller buttons press and release game buttons;
//   - the window losing focus or being minimised, and coming back, are reported to a callback.
//
// Keyboard, unless a key map is set: arrows or WASD move, Z or J punch, X, K or Space jump,
// Enter shop, Escape or P pause. Keys are read by position (scancodes), so WASD keeps its shape on
// any layout. Controller: d-pad or left stick move, A jumps, X or B punch, Start pauses, Back or Y
// opens the shop. Controllers can come and go while the game runs; the caller initialises SDL's
// game-controller subsystem, after which SDL announces every pad, the ones already plugged in
// included.
//
// SDL's own emulation is ignored both ways (mouse events made from touches, touches made from
// the mouse), so a finger is never seen twice.
class SdlInput {
public:
    // Where the design area is drawn. `window` is the window's size in window coordinates
    // (SDL_GetWindowSize, the unit of mouse positions); `viewport` is the design area's
    // rectangle in the same units, origin top-left, as the renderer letterboxes it; `design`
    // is the design size in points.
    struct View {
        Size window;
        Rect viewport;
        Size design;
    };

    // Called with false when the game goes to the background (focus lost, minimised, hidden)
    // and with true when it comes back; only on changes.
    using ActivityCallback = std::function<void(bool active)>;

    enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };
    // Told of each touch just before it is dispatched, so the session's input can be recorded.
    using TouchObserver = std::function<void(TouchPhase phase, const Touch& touch)>;

    // The stick's travel, out of 32767, that counts as a push.
    static constexpr int kStickDeadZone = 12000;

    explicit SdlInput(GameButtons& buttons = GameButtons::instance());
    // Closes the pads it opened, so it must go before SDL_Quit.
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Until set, the window, the viewport and the design area are all the director's design
    // size.
    void setView(const View& view) { _view = view; }
    const View& view() const { return _view; }
    // A window position (y down) in design points (y up, origin bottom-left).
    Vec2 toDesignPoints(float windowX, float windowY) const;

    // Which game button a key presses; until set, the keys listed above. A key it answers
    // nothing for is left to the caller.
    using KeyMap = std::function<std::optional<GameButton>(SDL_Scancode key)>;
    void setKeyMap(KeyMap keyMap) { _keyMap = std::move(keyMap); }

    void setActivityCallback(ActivityCallback callback) { _activityCallback = std::move(callback); }
    void setTouchObserver(TouchObserver observer) { _touchObserver = std::move(observer); }
    bool isActive() const { return _focused && !_minimized; }

    // True when the event was input this class used; everything else (quit, resizes, keys it
    // does not map such as F11) is left to the caller.
    bool handleEvent(const SDL_Event& event);

    // Cancels every touch in progress and lets go of every button. Done by itself when the
    // game goes to the background, since the window then misses the releases.
    void cancelAll();

    size_t activeTouchCount() const { return _touches.size(); }
    size_t controllerCount() const { return _controllers.size(); }
    // Rumbles every open controller; answers how many took it.
    size_t rumbleControllers(unsigned short low, unsigned short high, unsigned milliseconds);

private:
    struct ActiveTouch {
        bool mouse = false;
        SDL_TouchID device = 0;
        SDL_FingerID finger = 0;
        Touch touch;
    };

    bool handleKey(const SDL_KeyboardEvent& key);
    bool handleControllerButton(const SDL_ControllerButtonEvent& button);
    bool handleControllerAxis(const SDL_ControllerAxisEvent& axis);
    void addController(int deviceIndex);
    void removeController(SDL_JoystickID instance);
    bool handleWindowEvent(const SDL_WindowEvent& window);
    void setActivity(bool focused, bool minimized);

    void begin(bool mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 location);
    void move(ActiveTouch& active, Vec2 location);
    void end(std::vector<ActiveTouch>::iterator active, Vec2 location);
    std::vector<ActiveTouch>::iterator findMouse();
    std::vector<ActiveTouch>::iterator findFinger(SDL_TouchID device, SDL_FingerID finger);
    int freeFingerId() const;
    Vec2 fingerLocation(float x, float y) const;
    void observe(TouchPhase phase, const Touch& touch) const;

    GameButtons& _buttons;
    View _view;
    KeyMap _keyMap;
    ActivityCallback _activityCallback;
    TouchObserver _touchObserver;
    bool _focused = true;
    bool _minimized = false;
    std::vector<ActiveTouch> _touches;
    std::map<SDL_JoystickID, SDL_GameController*> _controllers;
};

}  // namespace engine
