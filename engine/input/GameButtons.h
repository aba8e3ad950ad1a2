#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The buttons the game can be played with, whatever device presses them.
enum class GameButton : uint8_t { Left, Right, Up, Down, Jump, Punch, Shop, Pause };

// Where a press comes from. Together with a per-source code (a key, a controller button, a
// touch id) it names one holder of a button.
enum class InputSource : uint8_t { Keyboard, Controller, Touch, Replay };

// Which game buttons are held, and which went down since the last frame.
//
// A button is held while any holder holds it: the left arrow, the A key, the d-pad and a HUD
// touch can all hold "left", and it is let go only when the last of them lets go, so no device
// ever cancels another. Pressing a held button again through the same holder changes nothing
// (key repeat).
//
// "Pressed this frame" is set when a button goes from free to held and stays set until
// `endFrame`, even when the button is let go before the frame runs: a tap shorter than a frame
// still jumps. The frame loop calls `endFrame` after each game step.
class GameButtons {
public:
    static constexpr size_t kButtonCount = 8;

    // The game's one state, filled by the desktop input and read by the HUD.
    static GameButtons& instance();

    void press(GameButton button, InputSource source, int64_t code = 0);
    void release(GameButton button, InputSource source, int64_t code = 0);
    // Lets go of everything one source holds (a controller unplugged, all keys on focus loss).
    void releaseSource(InputSource source);
    // Lets go of everything a source holds under codes in [first, last].
    void releaseCodes(InputSource source, int64_t first, int64_t last);
    void releaseAll();

    bool isPressed(GameButton button) const;
    bool wasPressedThisFrame(GameButton button) const;
    // How many times the button has gone from free to held since the last reset: a press
    // that began after a given moment is one that raised this count, however short it was.
    uint32_t pressCount(GameButton button) const;

    void endFrame();
    // Nothing held, no edges: a clean start for tests and restarts.
    void reset();

    // --- A dialog that takes the keys ------------------------------------------------------
    // While a dialog is open (opened more often than closed) the buttons are its alone: the
    // controls under it must not read them, and the desktop hands it the pause key too.
    void openDialog() { ++_openDialogs; }
    void closeDialog() { _openDialogs -= _openDialogs > 0 ? 1 : 0; }
    bool isDialogOpen() const { return _openDialogs > 0; }
    // The presses held now (or made this frame) were the dialog's: they count for nobody
    // else until the button is let go and pressed anew.
    void swallowHeldPresses();
    bool isSwallowed(GameButton button) const;

private:
    struct Holder {
        InputSource source;
        int64_t code;
        bool operator==(const Holder&) const = default;
    };
    struct State {
        std::vector<Holder> holders;
        bool pressedThisFrame = false;
        uint32_t presses = 0;
        bool swallowed = false;  // the current press was a dialog's
    };

    static size_t index(GameButton button) { return static_cast<size_t>(button); }

    std::array<State, kButtonCount> _states;
    int _openDialogs = 0;
};

}  // namespace engine
