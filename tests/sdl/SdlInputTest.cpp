/*
 * Feeds hand-made SDL events to SdlInput and checks the touches, held buttons and activity reports
 * that come out. The fixture passes each event to handleEvent(); touches reach a recording
 * listener through the director's event dispatcher, while keys and controllers change a
 * GameButtons that held() turns into text. Input state carries over from event to event within a
 * test, so the order of events is part of every expectation. The two virtual-pad tests take their
 * events from SDL's own queue instead and must drain it before a plugged or pulled pad shows in
 * the results.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "EngineTest.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/GameButtons.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlVibration.h"

using namespace engine;

namespace {

// --- Synthetic SDL events: no window or device needed -----------------------------------------

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The mask of held mouse buttons, motion.state, is not filled in, so a drag is recognised by the
// button-down event that came before it.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// x and y are fractions of the window from 0 to 1, as SDL reports fingers, not pixels: in the
// fixture's 1000×500 window (0.2, 0.1) is pixel (200, 50). `device` is the touch device; a finger
// id is unique only within one.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event key(Uint32 type, SDL_Scancode scancode, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union whose structs all begin with the type, so this is the same storage as
    // e.type.
    e.key.type = type;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = scancode;
    return e;
}

// `pad` is the joystick's instance id, which stays with a controller while it is plugged in, and
// not the device index, which can shift when others come and go.
SDL_Event padButton(Uint32 type, SDL_JoystickID pad, Uint8 button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = button;
    return e;
}

// Stick values run from −32768 to 32767; negative means left on an X axis and up on a Y axis.
SDL_Event padAxis(SDL_JoystickID pad, Uint8 axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = axis;
    e.caxis.value = value;
    return e;
}

SDL_Event padRemoved(SDL_JoystickID pad) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERDEVICEREMOVED;
    e.cdevice.which = pad;
    return e;
}

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// %g drops trailing zeros and keeps six significant digits, so 240.0 prints as 240 and tiny float
// errors do not reach the expected strings.
std::string point(const Vec2& p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%g,%g)", p.x, p.y);
    return text;
}

// This order is the order of names in held(): left and jump together always read "left jump",
// whichever was pressed first. A button left out here would never show up in a failure or an
// expectation.
constexpr GameButton kAllButtons[] = {GameButton::Left, GameButton::Right, GameButton::Up,
                                      GameButton::Down, GameButton::Jump,  GameButton::Punch,
                                      GameButton::Shop, GameButton::Pause};

// Which buttons are held, as names, for readable failures.
std::string held(const GameButtons& buttons) {
    // Indexed by the enum's numeric value, so the names must follow the order of GameButton's
    // values.
    static const char* kNames[] = {"left", "right", "up", "down", "jump", "punch", "shop", "pause"};
    std::string names;
    for (GameButton b : kAllButtons) {
        if (buttons.isPressed(b)) {
            names += std::string(names.empty() ? "" : " ") + kNames[static_cast<int>(b)];
        }
    }
    return names;
}

// A 480×320 design area letterboxed into a 1000×500 window: 750×500 pixels from x = 125. A
// listener on the running scene claims every touch and writes down what it hears.
// A game controller that exists only inside SDL, with every button and axis; `desc` brings
// what the test adds (a name, call-backs). Answers SDL's device index, or −1.
int attachVirtualPad(SDL_VirtualJoystickDesc desc) {
    // `desc` is a copy, so the caller's name and call-backs stay while the fields below are set
    // here. SDL uses the version to check that the struct has the layout it expects.
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    // One bit per button, all set: for n buttons (1 << n) − 1 gives n ones, so six axes make the
    // mask 63.
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    return SDL_JoystickAttachVirtualEx(&desc);
}

// Each test gets a new fixture, hence an SdlInput with no touches and a GameButtons with nothing
// held. `buttons` must stay declared before `input`, whose initialiser takes it.
class SdlInputTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene* scene = Scene::create();
        Director::instance().runWithScene(scene);
        TouchListener* listener = TouchListener::create();
        listener->onBegan = [this](const Touch& t) {
            // Recorded as text with the id first, so one comparison of string lists checks the
            // kind, the order, the id and all three positions of every touch.
            heard.push_back("began " + describe(t));
            return true;
        };
        listener->onMoved = [this](const Touch& t) { heard.push_back("moved " + describe(t)); };
        listener->onEnded = [this](const Touch& t) { heard.push_back("ended " + describe(t)); };
        listener->onCancelled = [this](const Touch& t) {
            // Only the id is kept for a cancelled touch, so the tests make no claim about its
            // position.
            heard.push_back("cancelled " + std::to_string(t.id));
        };
        Director::instance().eventDispatcher().addListenerWithSceneGraphPriority(listener, scene);
        // Window size, the viewport inside it, and the design size. Both axes scale by 0.64 (480 /
        // 750 and 320 / 500), and y is turned over because window y grows downwards and design y
        // upwards.
        input.setView({Size(1000, 500), Rect(125, 0, 750, 500), Size(480, 320)});
    }

    static std::string describe(const Touch& t) {
        return std::to_string(t.id) + " " + point(t.location) + " from " +
               point(t.previousLocation) + " start " + point(t.startLocation);
    }

    // What the listener heard during `events`.
    std::vector<std::string> feed(const std::vector<SDL_Event>& events) {
        // Clears only the record. Touches and buttons held from an earlier feed() stay, which lets
        // a test press in one call and look at the consequences in the next.
        heard.clear();
        for (const SDL_Event& e : events) {
            input.handleEvent(e);
        }
        return heard;
    }

    GameButtons buttons;
    SdlInput input{buttons};
    std::vector<std::string> heard;
};

TEST_F(SdlInputTest, WindowPositionsMapThroughTheViewportToDesignPoints) {
    struct Case {
        float x, y;
        Vec2 expected;
    };
    // Worked for (200, 50): x = (200 − 125) × 0.64 = 48 and y = 320 − 50 × 0.64 = 288. A position
    // in a side bar is neither clamped nor refused: x = 0 gives −125 × 0.64 = −80.
    const std::vector<Case> cases = {
        {125, 500, Vec2(0, 0)},      // bottom-left corner of the design area
        {875, 0, Vec2(480, 320)},    // top-right
        {500, 250, Vec2(240, 160)},  // centre
        {200, 50, Vec2(48, 288)},
        {0, 250, Vec2(-80, 160)},  // in the left bar: outside the design area, as it is
    };
    for (const Case& c : cases) {
        const Vec2 p = input.toDesignPoints(c.x, c.y);
        EXPECT_FLOAT_EQ(p.x, c.expected.x) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.y, c.expected.y) << c.x << "," << c.y;
    }
}

TEST_F(SdlInputTest, LeftMouseButtonIsTouchZero) {
    // Six events make three touch calls: the motion before the press, the repeated motion to the
    // same place and the motion after the release are silent. Pixel 575 is design x (575 − 125) ×
    // 0.64 = 288, which is then the previous location of the end at 336.
    EXPECT_EQ(feed({mouseMotion(400, 100), mouseButton(SDL_MOUSEBUTTONDOWN, 500, 250),
                    mouseMotion(575, 250), mouseMotion(575, 250),
                    mouseButton(SDL_MOUSEBUTTONUP, 650, 250), mouseMotion(700, 250)}),
              (std::vector<std::string>{
                  "began 0 (240,160) from (240,160) start (240,160)",
                  "moved 0 (288,160) from (240,160) start (240,160)",
                  "ended 0 (336,160) from (288,160) start (240,160)",
              }));
    EXPECT_EQ(input.activeTouchCount(), 0u);
}

TEST_F(SdlInputTest, OtherButtonsAndSdlEmulationAreNoTouches) {
    // SDL can raise mouse events for fingers and finger events for the mouse, marked by these
    // special ids. If they counted, one press would arrive as two touches.
    const Uint32 fromTouch = SDL_TOUCH_MOUSEID;
    EXPECT_TRUE(feed({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_BUTTON_RIGHT),
                      mouseButton(SDL_MOUSEBUTTONUP, 500, 250, SDL_BUTTON_RIGHT),
                      mouseButton(SDL_MOUSEBUTTONDOWN, 500, 250, SDL_BUTTON_LEFT, fromTouch),
                      mouseMotion(600, 250, fromTouch),
                      mouseButton(SDL_MOUSEBUTTONUP, 500, 250, SDL_BUTTON_LEFT, fromTouch),
                      finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
                      finger(SDL_FINGERUP, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID)})
                    .empty());
    // The false result tells the caller that the event was not used.
    EXPECT_FALSE(input.handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT)));
}

TEST_F(SdlInputTest, FingersAndTheMouseAreSeparateTouchesWithStableIds) {
    // A finger is known by device and finger id together, so id 100 on device 8 is a new touch and
    // takes 3 while 1 and 2 are in use. Lifting finger 100 of device 7 frees id 1, which the next
    // finger takes; the others keep theirs. The mouse has id 0 to itself even when it comes after
    // fingers.
    EXPECT_EQ(feed({
                  finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f),
                  finger(SDL_FINGERDOWN, 200, 0.2f, 0.1f),
                  mouseButton(SDL_MOUSEBUTTONDOWN, 875, 0),
                  finger(SDL_FINGERDOWN, 100, 0.5f, 0.5f, 8),  // same finger id, other device
                  finger(SDL_FINGERUP, 100, 0.5f, 1.0f),
                  finger(SDL_FINGERDOWN, 300, 0.875f, 1.0f),  // takes the freed id 1
                  finger(SDL_FINGERMOTION, 200, 0.2f, 0.4f),
              }),
              (std::vector<std::string>{
                  "began 1 (240,160) from (240,160) start (240,160)",
                  "began 2 (48,288) from (48,288) start (48,288)",
                  "began 0 (480,320) from (480,320) start (480,320)",
                  "began 3 (240,160) from (240,160) start (240,160)",
                  "ended 1 (240,0) from (240,160) start (240,160)",
                  "began 1 (480,0) from (480,0) start (480,0)",
                  "moved 2 (48,192) from (48,288) start (48,288)",
              }));
    // Ids 0, 1, 2 and 3 are still down: five fingers and mouse presses began, and one ended.
    EXPECT_EQ(input.activeTouchCount(), 4u);
}

TEST_F(SdlInputTest, KeysPressTheirButton) {
    // Scancodes name positions on the keyboard, not letters, so the W, A, S, D cluster keeps its
    // shape on other layouts.
    const std::vector<std::pair<SDL_Scancode, std::string>> cases = {
        {SDL_SCANCODE_LEFT, "left"},     {SDL_SCANCODE_A, "left"},
        {SDL_SCANCODE_RIGHT, "right"},   {SDL_SCANCODE_D, "right"},
        {SDL_SCANCODE_UP, "up"},         {SDL_SCANCODE_W, "up"},
        {SDL_SCANCODE_DOWN, "down"},     {SDL_SCANCODE_S, "down"},
        {SDL_SCANCODE_X, "jump"},        {SDL_SCANCODE_K, "jump"},
        {SDL_SCANCODE_SPACE, "jump"},    {SDL_SCANCODE_Z, "punch"},
        {SDL_SCANCODE_J, "punch"},       {SDL_SCANCODE_RETURN, "shop"},
        {SDL_SCANCODE_KP_ENTER, "shop"}, {SDL_SCANCODE_ESCAPE, "pause"},
        {SDL_SCANCODE_P, "pause"},
    };
    for (const auto& [scancode, button] : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(scancode));
        EXPECT_TRUE(input.handleEvent(key(SDL_KEYDOWN, scancode)));
        EXPECT_EQ(held(buttons), button);
        EXPECT_TRUE(input.handleEvent(key(SDL_KEYUP, scancode)));
        // Nothing may stay held here, or it would show up in the next case, since all cases share
        // one `buttons`.
        EXPECT_EQ(held(buttons), "");
    }
    for (SDL_Scancode unmapped : {SDL_SCANCODE_F11, SDL_SCANCODE_F12, SDL_SCANCODE_Q}) {
        EXPECT_FALSE(input.handleEvent(key(SDL_KEYDOWN, unmapped)));
        EXPECT_EQ(held(buttons), "");
    }
}

TEST_F(SdlInputTest, AButtonStaysHeldWhileAnyKeyOrTouchHoldsIt) {
    // Three holders share Left: two keys and touch 1. The auto-repeat of A must not count as a
    // fourth, because only one key-up will come for it. After both key-ups the touch alone still
    // holds the button, and its release ends it.
    input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_LEFT));
    input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_A));
    input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_A, true));
    buttons.press(GameButton::Left, InputSource::Touch, 1);  // the HUD's arrow
    input.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_LEFT));
    input.handleEvent(key(SDL_KEYUP, SDL_SCANCODE_A));
    EXPECT_TRUE(buttons.isPressed(GameButton::Left));
    buttons.release(GameButton::Left, InputSource::Touch, 1);
    EXPECT_FALSE(buttons.isPressed(GameButton::Left));
}

TEST_F(SdlInputTest, ControllerButtonsPressTheirButton) {
    // No controller with id 3 is plugged in: button events are handled by the id they carry,
    // without an opened device.
    const std::vector<std::pair<Uint8, std::string>> cases = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "left"}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "right"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "up"},     {SDL_CONTROLLER_BUTTON_DPAD_DOWN, "down"},
        {SDL_CONTROLLER_BUTTON_A, "jump"},         {SDL_CONTROLLER_BUTTON_X, "punch"},
        {SDL_CONTROLLER_BUTTON_B, "punch"},        {SDL_CONTROLLER_BUTTON_START, "pause"},
        {SDL_CONTROLLER_BUTTON_BACK, "shop"},      {SDL_CONTROLLER_BUTTON_Y, "shop"},
    };
    for (const auto& [button, name] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(input.handleEvent(padButton(SDL_CONTROLLERBUTTONDOWN, 3, button)));
        EXPECT_EQ(held(buttons), name);
        input.handleEvent(padButton(SDL_CONTROLLERBUTTONUP, 3, button));
        EXPECT_EQ(held(buttons), "");
    }
    // A button with no mapping is reported as unused, like an unmapped key.
    EXPECT_FALSE(input.handleEvent(
        padButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_LEFTSHOULDER)));
}

TEST_F(SdlInputTest, LeftStickMovesPastItsDeadZone) {
    // One step on either side of the threshold; a value exactly on it is not covered.
    const Sint16 push = SdlInput::kStickDeadZone + 1;
    const Sint16 drift = SdlInput::kStickDeadZone - 1;
    // The steps build on each other, and each axis keeps its own direction. Going from 32767
    // straight to −32768 has to let go of right as well as press left, with no centred value
    // between. −32768 also has no positive counterpart in 16 bits, so it checks the far end of the
    // range.
    const std::vector<std::pair<SDL_Event, std::string>> steps = {
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-push)), "left"},
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(-drift)), ""},
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 32767), "right"},
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -32768), "left"},
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-push)), "left up"},
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0), "up"},
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, push), "down"},
        {padAxis(3, SDL_CONTROLLER_AXIS_RIGHTX, 32767), "down"},  // the right stick is unused
        {padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, drift), ""},
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        input.handleEvent(steps[i].first);
        EXPECT_EQ(held(buttons), steps[i].second) << "step " << i;
    }
}

TEST_F(SdlInputTest, UnpluggedControllerLetsGoOfOnlyWhatItHeld) {
    // Pad 3 holds left by d-pad and down by stick, pad 4 holds jump and the keyboard holds shop,
    // so removing pad 3 must take away exactly left and down.
    input.handleEvent(padButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_DPAD_LEFT));
    input.handleEvent(padAxis(3, SDL_CONTROLLER_AXIS_LEFTY, 32767));
    input.handleEvent(padButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A));
    input.handleEvent(key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));
    // The stick and the d-pad hold left together: letting go of one keeps it.
    input.handleEvent(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, -32768));
    input.handleEvent(padAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0));
    EXPECT_EQ(held(buttons), "left down jump shop");

    EXPECT_TRUE(input.handleEvent(padRemoved(3)));
    EXPECT_EQ(held(buttons), "jump shop");
}

// A virtual pad through SDL itself: plugged in, pressed and pulled out while the input runs.
TEST_F(SdlInputTest, PadsPluggedInWhileRunningAreOpenedAndLetGo) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    // The dummy drivers are set before SDL starts, and only where the environment names none. A
    // failed start leaves nothing to shut down, so the skip can return at once.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        GTEST_SKIP() << "no game-controller support: " << SDL_GetError();
    }
    {
        // A second input that writes to the fixture's `buttons`, so held() sees its presses. The
        // inner block ends it before the subsystem quits, while SDL's controller handles are still
        // valid.
        SdlInput pads(buttons);
        const auto pump = [&pads] {
            SDL_Event e;
            // Polling also makes SDL read the joysticks, which is when values set on the virtual
            // pad turn into events. The loop runs until the queue is empty, so checks after it see
            // all of them.
            while (SDL_PollEvent(&e)) {
                pads.handleEvent(e);
            }
        };
        SDL_VirtualJoystickDesc desc{};
        desc.name = "Bopwick test pad";
        const int device = attachVirtualPad(desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(device);
        pump();
        EXPECT_EQ(pads.controllerCount(), 1u);

        // SDL finds only opened joysticks by instance id, so a result here shows that handling the
        // plug-in event opened the pad.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(instance);
        ASSERT_NE(joystick, nullptr);
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -32768);
        pump();
        EXPECT_EQ(held(buttons), "left jump");

        // Detaching takes the device index, unlike the lookup by instance id above. The button and
        // the stick are never released by the pad, so the removal alone must empty `buttons`.
        SDL_JoystickDetachVirtual(device);
        pump();
        EXPECT_EQ(pads.controllerCount(), 0u);
        EXPECT_EQ(held(buttons), "");
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A shudder on the desktop rumbles the controllers that are plugged in, and nothing without.
TEST_F(SdlInputTest, VibrationRumblesEveryOpenControllerForTheTimeAsked) {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        GTEST_SKIP() << "no game-controller support: " << SDL_GetError();
    }
    {
        SdlInput pads(buttons);
        SdlVibration vibration(pads);
        vibration.vibrate(0.5f);  // no controller: nothing to rumble, nothing breaks

        // What the virtual pad's motors were last told, and how often.
        struct Rumbles {
            int calls = 0;
            Uint16 low = 0;
            Uint16 high = 0;
        } rumbles;
        SDL_VirtualJoystickDesc desc{};
        desc.name = "Bopwick rumble pad";
        desc.userdata = &rumbles;
        // SDL wants a plain C function here, so the lambda captures nothing and reaches the record
        // through userdata; 0 reports success. `rumbles` must outlive the attached pad, which is
        // why the pad is detached inside this block.
        desc.Rumble = [](void* data, Uint16 low, Uint16 high) {
            auto* r = static_cast<Rumbles*>(data);
            ++r->calls;
            r->low = low;
            r->high = high;
            return 0;
        };
        const int device = attachVirtualPad(desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        SDL_Event e;
        // The pad counts as open only after its plug-in event has been handled; until then
        // vibrate() would find no controller.
        while (SDL_PollEvent(&e)) {
            pads.handleEvent(e);
        }
        ASSERT_EQ(pads.controllerCount(), 1u);

        // Every comparison with NaN is false, so a test such as `seconds <= 0` alone would let it
        // through.
        for (float nothing : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
            vibration.vibrate(nothing);
        }
        EXPECT_EQ(rumbles.calls, 0) << "a time that is no positive number rumbles nothing";
        // The call-back gets the strengths but not the duration, which SDL times itself. No events
        // are polled before the checks, so SDL's closing call with zero strengths cannot overwrite
        // the values.
        vibration.vibrate(0.5f);
        EXPECT_EQ(rumbles.calls, 1);
        EXPECT_EQ(rumbles.low, SdlVibration::kStrength);
        EXPECT_EQ(rumbles.high, SdlVibration::kStrength);
        SDL_JoystickDetachVirtual(device);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST_F(SdlInputTest, ActivityChangesAreReportedOnce) {
    using W = std::vector<Uint8>;
    // Window events on the left, expected reports on the right. The input starts active and is
    // active only while it has focus and is neither minimised nor hidden. In the second case focus
    // loss reports false, minimising and restoring change nothing as focus is still missing, and
    // regaining it reports true. In the fifth, focus returns to a window that is still minimised,
    // so no true follows.
    const std::vector<std::pair<W, std::vector<bool>>> cases = {
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}, {false, true}},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
          SDL_WINDOWEVENT_FOCUS_GAINED},
         {false, true}},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}, {false, true}},
        {{SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}, {false, true}},
        {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_FOCUS_GAINED}, {false}},
        {{SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_LOST}, {false}},
        {{SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED}, {}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        // A new input per case, since focus and visibility would otherwise carry over.
        SdlInput fresh(buttons);
        std::vector<bool> reported;
        fresh.setActivityCallback([&reported](bool active) { reported.push_back(active); });
        for (Uint8 event : cases[i].first) {
            fresh.handleEvent(window(event));
        }
        EXPECT_EQ(reported, cases[i].second);
        // With no report the input is still in its active starting state; otherwise the last
        // report must match. The empty() check comes first because back() needs an element.
        EXPECT_EQ(fresh.isActive(), reported.empty() || reported.back());
    }
}

TEST_F(SdlInputTest, GoingToTheBackgroundCancelsTouchesAndLetsGoOfButtons) {
    std::vector<bool> reported;
    input.setActivityCallback([&reported](bool active) { reported.push_back(active); });
    // The mouse becomes touch 0 and the finger touch 1, and X holds jump, so each kind of held
    // input is there to be dropped.
    feed({mouseButton(SDL_MOUSEBUTTONDOWN, 500, 250), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          key(SDL_KEYDOWN, SDL_SCANCODE_X)});

    // feed() has cleared the earlier "began" lines, so only the cancellations are left. They come
    // before any release event: losing focus alone drops the touches and the button.
    EXPECT_EQ(feed({window(SDL_WINDOWEVENT_FOCUS_LOST)}),
              (std::vector<std::string>{"cancelled 0", "cancelled 1"}));
    EXPECT_EQ(reported, std::vector<bool>{false});
    EXPECT_EQ(held(buttons), "");
    // The releases that arrive later end nothing.
    EXPECT_TRUE(
        feed({window(SDL_WINDOWEVENT_FOCUS_GAINED), mouseButton(SDL_MOUSEBUTTONUP, 500, 250),
              finger(SDL_FINGERUP, 5, 0.5f, 0.5f), key(SDL_KEYUP, SDL_SCANCODE_X)})
            .empty());
    // Unlike `heard`, this list is not cleared between feeds, so it holds the reports of both.
    EXPECT_EQ(reported, (std::vector<bool>{false, true}));
}

}  // namespace
