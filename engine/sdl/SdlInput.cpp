/*
 * Turns SDL events into game buttons, touches and a notice of whether the game is active.
 * handleEvent sorts each event: keys, pad buttons and the left stick press or release buttons
 * under a code naming what holds them, while the mouse and fingers become entries in _touches that
 * begin, move and end. Each touch change goes to the observer first and then to the director's
 * event dispatcher. The list is brought up to date before either is called, because handlers may
 * change it. Losing activity releases every button and cancels every touch.
 */
#include "engine/sdl/SdlInput.h"

#include <algorithm>
#include <optional>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Scancodes name a key's place, not its letter, so W, A, S and D keep their positions on other
// keyboard layouts.
std::optional<GameButton> buttonForKey(SDL_Scancode key) {
    switch (key) {
        case SDL_SCANCODE_LEFT:
        case SDL_SCANCODE_A:
            return GameButton::Left;
        case SDL_SCANCODE_RIGHT:
        case SDL_SCANCODE_D:
            return GameButton::Right;
        case SDL_SCANCODE_UP:
        case SDL_SCANCODE_W:
            return GameButton::Up;
        case SDL_SCANCODE_DOWN:
        case SDL_SCANCODE_S:
            return GameButton::Down;
        case SDL_SCANCODE_X:
        case SDL_SCANCODE_K:
        case SDL_SCANCODE_SPACE:
            return GameButton::Jump;
        case SDL_SCANCODE_Z:
        case SDL_SCANCODE_J:
            return GameButton::Punch;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return GameButton::Shop;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_P:
            return GameButton::Pause;
        default:
            return std::nullopt;
    }
}

// SDL reports a controller's d-pad as buttons; the left stick arrives as axis motion and is mapped
// in handleControllerAxis.
std::optional<GameButton> buttonForPad(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return GameButton::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return GameButton::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return GameButton::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return GameButton::Down;
        case SDL_CONTROLLER_BUTTON_A:
            return GameButton::Jump;
        case SDL_CONTROLLER_BUTTON_X:
        case SDL_CONTROLLER_BUTTON_B:
            return GameButton::Punch;
        case SDL_CONTROLLER_BUTTON_START:
            return GameButton::Pause;
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_Y:
            return GameButton::Shop;
        default:
            return std::nullopt;
    }
}

// A controller's holders are its instance id in the high bits and the button (or stick
// direction, from 0x100) in the low 16, so one pad can be let go of as a range.
int64_t padCode(SDL_JoystickID instance, int low) {
    // Button 11 on instance 2 becomes 0x2000B. The instance is widened before the shift so that
    // its high bits are not lost.
    return (static_cast<int64_t>(instance) << 16) | low;
}
// Pad buttons are numbered in a Uint8, so codes from 0x100 cannot meet one. Both stick axes use
// this pair, each with its own two buttons.
constexpr int kStickNegative = 0x100;
constexpr int kStickPositive = 0x101;

Director& director() {
    return Director::instance();
}

}  // namespace

SdlInput::SdlInput(GameButtons& buttons) : _buttons(buttons) {
    const Size design = director().getWinSize();
    // Until another view is set, window, viewport and design share one size, so the mapping only
    // turns y over.
    _view = View{design, Rect(Vec2(0, 0), design), design};
}

SdlInput::~SdlInput() {
    for (auto& [instance, controller] : _controllers) {
        if (controller != nullptr) {
            SDL_GameControllerClose(controller);
        }
    }
}

Vec2 SdlInput::toDesignPoints(float windowX, float windowY) const {
    const Rect& viewport = _view.viewport;
    // An empty viewport would divide by zero below.
    if (viewport.size.width <= 0 || viewport.size.height <= 0) {
        return Vec2(0, 0);
    }
    // The window's y grows downwards and the design's upwards, hence the flip at the end. With a
    // 480 x 320 design in a 960 x 640 viewport at (0, 40), window point (240, 200) gives x 120 and
    // down 80, so (120, 240). Points in the borders fall outside the design and are not clamped.
    const float x = (windowX - viewport.origin.x) * _view.design.width / viewport.size.width;
    const float down = (windowY - viewport.origin.y) * _view.design.height / viewport.size.height;
    return Vec2(x, _view.design.height - down);
}

Vec2 SdlInput::fingerLocation(float x, float y) const {
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // before the common mapping.
    return toDesignPoints(x * _view.window.width, y * _view.window.height);
}

// The result tells whether the event was used here.
bool SdlInput::handleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches and marks them with this id; taking them
            // would count one finger twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            // A second press without a release between them leaves the running touch as it is.
            if (findMouse() == _touches.end()) {
                begin(true, 0, 0,
                      toDesignPoints(static_cast<float>(event.button.x),
                                     static_cast<float>(event.button.y)));
            }
            return true;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) {
                return false;
            }
            const auto mouse = findMouse();
            // The mouse has a touch only while its left button is held, so plain hovering is not
            // used.
            if (mouse == _touches.end()) {
                return false;
            }
            move(*mouse, toDesignPoints(static_cast<float>(event.motion.x),
                                        static_cast<float>(event.motion.y)));
            return true;
        }
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
                return false;
            }
            const auto mouse = findMouse();
            // The touch may already be gone, cancelled when the game lost activity; the release is
            // still taken.
            if (mouse != _touches.end()) {
                end(mouse, toDesignPoints(static_cast<float>(event.button.x),
                                          static_cast<float>(event.button.y)));
            }
            return true;
        }
        case SDL_FINGERDOWN: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // The reverse of the mouse case: touch events that SDL made from the mouse are left
            // out.
            if (f.touchId == SDL_MOUSE_TOUCHID) {
                return false;
            }
            // A finger that went down twice lost its up somewhere: the first press is over.
            const auto stale = findFinger(f.touchId, f.fingerId);
            if (stale != _touches.end()) {
                // Ended where it was last seen. The location is passed by value, so it survives
                // the entry being erased inside end().
                end(stale, stale->touch.location);
            }
            begin(false, f.touchId, f.fingerId, fingerLocation(f.x, f.y));
            return true;
        }
        case SDL_FINGERMOTION: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const auto finger = findFinger(f.touchId, f.fingerId);
            // A finger cancelled by cancelAll has no entry any more, so its later motion and
            // release are passed over.
            if (f.touchId == SDL_MOUSE_TOUCHID || finger == _touches.end()) {
                return false;
            }
            move(*finger, fingerLocation(f.x, f.y));
            return true;
        }
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            const auto finger = findFinger(f.touchId, f.fingerId);
            if (f.touchId == SDL_MOUSE_TOUCHID || finger == _touches.end()) {
                return false;
            }
            end(finger, fingerLocation(f.x, f.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return handleKey(event.key);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return handleControllerButton(event.cbutton);
        case SDL_CONTROLLERAXISMOTION:
            return handleControllerAxis(event.caxis);
        // The same field means two things: a device index when a pad is added, an instance id when
        // it is removed.
        case SDL_CONTROLLERDEVICEADDED:
            addController(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removeController(event.cdevice.which);
            return true;
        case SDL_WINDOWEVENT:
            return handleWindowEvent(event.window);
        // Going to the background counts as being minimized; the focus flag keeps its value, so
        // coming back restores the earlier state.
        case SDL_APP_WILLENTERBACKGROUND:
            setActivity(_focused, true);
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            setActivity(_focused, false);
            return true;
        default:
            return false;
    }
}

bool SdlInput::handleKey(const SDL_KeyboardEvent& key) {
    // A key map replaces the default keys altogether: a key it has no button for is not looked up
    // in buttonForKey.
    const std::optional<GameButton> button =
        _keyMap ? _keyMap(key.keysym.scancode) : buttonForKey(key.keysym.scancode);
    if (!button) {
        return false;
    }
    if (key.type == SDL_KEYDOWN) {
        _buttons.press(*button, InputSource::Keyboard, key.keysym.scancode);
    } else {
        _buttons.release(*button, InputSource::Keyboard, key.keysym.scancode);
    }
    return true;
}

bool SdlInput::handleControllerButton(const SDL_ControllerButtonEvent& pad) {
    const std::optional<GameButton> button = buttonForPad(pad.button);
    if (!button) {
        return false;
    }
    // Press and release must carry the same code, since it names the holder that lets go.
    const int64_t code = padCode(pad.which, pad.button);
    if (pad.type == SDL_CONTROLLERBUTTONDOWN) {
        _buttons.press(*button, InputSource::Controller, code);
    } else {
        _buttons.release(*button, InputSource::Controller, code);
    }
    return true;
}

bool SdlInput::handleControllerAxis(const SDL_ControllerAxisEvent& axis) {
    GameButton negative;
    GameButton positive;
    if (axis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        negative = GameButton::Left;
        positive = GameButton::Right;
    } else if (axis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        negative = GameButton::Up;  // the stick's y grows downwards
        positive = GameButton::Down;
    } else {
        return false;
    }
    const int64_t negativeCode = padCode(axis.which, kStickNegative);
    const int64_t positiveCode = padCode(axis.which, kStickPositive);
    // Both directions are set on each motion event, so a stick thrown from full left to full right
    // in one step lets go of Left as it presses Right. A value exactly at the dead zone's edge
    // holds neither.
    const auto set = [this](GameButton button, int64_t code, bool held) {
        if (held) {
            _buttons.press(button, InputSource::Controller, code);
        } else {
            _buttons.release(button, InputSource::Controller, code);
        }
    };
    set(negative, negativeCode, axis.value < -kStickDeadZone);
    set(positive, positiveCode, axis.value > kStickDeadZone);
    return true;
}

void SdlInput::addController(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    // Device indices shift as pads come and go, while the instance id stays with the pad and comes
    // with its later events, so it is the key.
    const SDL_JoystickID instance =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // SDL may announce a pad twice (once at start-up, once from the device scan).
    const auto [entry, added] = _controllers.try_emplace(instance, controller);
    // SDL counts how often a controller is opened, so closing the second handle leaves the stored
    // one usable.
    if (!added) {
        SDL_GameControllerClose(controller);
    }
}

void SdlInput::removeController(SDL_JoystickID instance) {
    // The range spans the low 16 bits, buttons and stick codes alike: 0x20000 to 0x2FFFF for
    // instance 2. Without this, a button held while the pad is unplugged could stay pressed.
    _buttons.releaseCodes(InputSource::Controller, padCode(instance, 0), padCode(instance, 0xFFFF));
    const auto found = _controllers.find(instance);
    if (found != _controllers.end()) {
        SDL_GameControllerClose(found->second);
        _controllers.erase(found);
    }
}

bool SdlInput::handleWindowEvent(const SDL_WindowEvent& window) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // Focus and minimizing are tracked apart; each event changes one flag and passes the
            // other on unchanged.
            setActivity(false, _minimized);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            setActivity(true, _minimized);
            return true;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            setActivity(_focused, true);
            return true;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            setActivity(_focused, false);
            return true;
        default:
            return false;
    }
}

void SdlInput::setActivity(bool focused, bool minimized) {
    const bool wasActive = isActive();
    _focused = focused;
    _minimized = minimized;
    const bool active = isActive();
    // Several window events may tell of one change, so the callback runs only when the answer of
    // isActive() differs.
    if (active == wasActive) {
        return;
    }
    if (!active) {
        // Releases may go elsewhere while the game is inactive, so nothing is left held. This
        // comes before the callback, which then finds the input already let go.
        cancelAll();
    }
    if (_activityCallback) {
        _activityCallback(active);
    }
}

void SdlInput::cancelAll() {
    _buttons.releaseAll();
    if (_touches.empty()) {
        return;
    }
    // The touches are copied and the list emptied before anyone is told, so a handler sees none
    // active, and a touch it starts is not wiped. The observer hears of them one by one, the
    // dispatcher as one group.
    std::vector<Touch> cancelled;
    for (const ActiveTouch& active : _touches) {
        cancelled.push_back(active.touch);
    }
    _touches.clear();
    for (const Touch& touch : cancelled) {
        observe(TouchPhase::Cancelled, touch);
    }
    director().eventDispatcher().dispatchTouchesCancelled(cancelled);
}

void SdlInput::begin(bool mouse, SDL_TouchID device, SDL_FingerID finger, Vec2 location) {
    ActiveTouch active;
    active.mouse = mouse;
    active.device = device;
    active.finger = finger;
    // The mouse is always touch 0 and fingers count from 1, so the two never share an id.
    active.touch.id = mouse ? 0 : freeFingerId();
    active.touch.location = location;
    active.touch.previousLocation = location;
    active.touch.startLocation = location;
    _touches.push_back(active);
    observe(TouchPhase::Began, active.touch);
    director().eventDispatcher().dispatchTouchesBegan({active.touch});
}

void SdlInput::move(ActiveTouch& active, Vec2 location) {
    // An event that does not change the place is dropped, which keeps previousLocation at the last
    // real step.
    if (location == active.touch.location) {
        return;
    }
    active.touch.previousLocation = active.touch.location;
    active.touch.location = location;
    // A copy: a handler may end touches and so change the list.
    const Touch touch = active.touch;
    observe(TouchPhase::Moved, touch);
    director().eventDispatcher().dispatchTouchesMoved({touch});
}

void SdlInput::end(std::vector<ActiveTouch>::iterator active, Vec2 location) {
    Touch touch = active->touch;
    // The last known place becomes the previous one, so a release that also moved still shows its
    // final step.
    touch.previousLocation = touch.location;
    touch.location = location;
    // Erased before the handlers run, which frees the finger's id and makes the iterator invalid;
    // from here on only the copy is used.
    _touches.erase(active);
    observe(TouchPhase::Ended, touch);
    director().eventDispatcher().dispatchTouchesEnded({touch});
}

// There is at most one such entry, as handleEvent begins a mouse touch only when none is found.
std::vector<SdlInput::ActiveTouch>::iterator SdlInput::findMouse() {
    return std::find_if(_touches.begin(), _touches.end(),
                        [](const ActiveTouch& t) { return t.mouse; });
}

std::vector<SdlInput::ActiveTouch>::iterator SdlInput::findFinger(SDL_TouchID device,
                                                                  SDL_FingerID finger) {
    return std::find_if(_touches.begin(), _touches.end(), [&](const ActiveTouch& t) {
        // A finger id counts only together with its device. The mouse's entry is stored with zeros
        // for both, so it is ruled out by its flag.
        return !t.mouse && t.device == device && t.finger == finger;
    });
}

void SdlInput::observe(TouchPhase phase, const Touch& touch) const {
    if (_touchObserver) {
        _touchObserver(phase, touch);
    }
}

int SdlInput::freeFingerId() const {
    // Takes the lowest free id: with fingers 1 and 3 down the next gets 2. The list is finite, so
    // the loop ends, and ids are used again once a finger lifts.
    for (int id = 1;; ++id) {
        const bool taken =
            std::any_of(_touches.begin(), _touches.end(),
                        [id](const ActiveTouch& t) { return !t.mouse && t.touch.id == id; });
        if (!taken) {
            return id;
        }
    }
}

size_t SdlInput::rumbleControllers(unsigned short low, unsigned short high, unsigned milliseconds) {
    size_t rumbled = 0;
    for (auto& [instance, controller] : _controllers) {
        // SDL answers 0 on success and an error for a pad that cannot rumble, so the result counts
        // the pads that accepted.
        if (SDL_GameControllerRumble(controller, low, high, milliseconds) == 0) {
            ++rumbled;
        }
    }
    return rumbled;
}

}  // namespace engine
