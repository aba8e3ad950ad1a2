#pragma once

#include <SDL_scancode.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/GameButtons.h"

namespace engine {
class Settings;
}

// The keys that press each game control: up to two a control, no key on two controls. Keys
// are positions (scancodes), so a binding keeps its place on any layout. The controller's
// buttons are not here: they stay as they are.
class ZUKeyBindings {
public:
    static constexpr size_t kKeysPerControl = 2;
    using ZUKeys = std::array<SDL_Scancode, kKeysPerControl>;  // SDL_SCANCODE_UNKNOWN: no key

    // Where a rebinding ended.
    enum class ZURebindResult { Bound, Taken, Reserved, Cancelled };
    struct ZURebindOutcome {
        ZURebindResult result = ZURebindResult::Bound;
        // Taken: the control that holds the key.
        std::optional<engine::GameButton> holder;
        // What the bindings page says about it; empty when bound.
        std::string message;
    };

    // The controls in the order the menu lists them.
    static constexpr std::array<engine::GameButton, engine::GameButtons::kButtonCount> kControls{
        engine::GameButton::Left, engine::GameButton::Right, engine::GameButton::Up,
        engine::GameButton::Down, engine::GameButton::Punch, engine::GameButton::Jump,
        engine::GameButton::Shop, engine::GameButton::Pause};

    ZUKeyBindings();

    static ZUKeys defaultKeys(engine::GameButton control);
    // "LEFT", "PUNCH"...: how the menus name a control.
    static const char* controlName(engine::GameButton control);
    // The settings key of a control's first key ("KeyLeft") or second ("KeyLeft2"); the
    // value is the key's name ("Left", "Keypad Enter"), empty for none.
    static std::string settingsKey(engine::GameButton control, size_t slot);
    // How a key is written on screen and in the settings ("Left", "Space"); empty for none.
    static std::string keyName(SDL_Scancode key);

    const ZUKeys& keysOf(engine::GameButton control) const;
    // The control a key presses, if any.
    std::optional<engine::GameButton> controlOf(SDL_Scancode key) const;
    // "LEFT OR A", "X": the keys of a control as the help shows them.
    std::string describe(engine::GameButton control) const;

    // Puts `key` in `slot` of `control`. Escape cancels, leaving everything as it was. A key
    // another control or the other slot already holds is refused, and so are the desktop's
    // own keys (F1 help, F11 fullscreen, F12 screenshot): the outcome says why.
    ZURebindOutcome rebind(engine::GameButton control, size_t slot, SDL_Scancode key);
    // Empties `slot`, unless that would leave the control with no key at all.
    bool clear(engine::GameButton control, size_t slot);
    void restoreDefaults();

    // Each control's keys from its two settings keys (one left out keeps its default). A pair that
    // cannot be used (an unknown key name, the same key twice, a key another control already holds,
    // no key at all) keeps that control's defaults, less any key taken by a control read before it,
    // and adds a warning; the other controls keep what they read.
    void read(const engine::Settings& settings, std::vector<std::string>& warnings);
    void write(engine::Settings& settings) const;

    bool operator==(const ZUKeyBindings&) const = default;

private:
    static bool isReserved(SDL_Scancode key);
    // Reads one value into `keys`; false when it cannot be used as it is.
    bool parse(const std::array<std::string, kKeysPerControl>& names, engine::GameButton control,
               ZUKeys& keys) const;

    std::array<ZUKeys, engine::GameButtons::kButtonCount> _keys;
};
