/*
 * Holds two key slots for each control and keeps a key from serving two controls, whether it comes
 * from the defaults, a rebinding or the settings. controlOf searches the slots, and rebind, parse
 * and read lean on it to tell whether a key is free. Key names link the three uses: write saves
 * them, parse turns them back into scancodes, and describe and rebind show them in capitals. read
 * works in two passes, saved pairs first and defaults after, so that a saved choice wins over a
 * default.
 */
#include "desktop/ZUKeyBindings.h"

#include <SDL_keyboard.h>

#include "engine/platform/Settings.h"

using engine::GameButton;

namespace {

// The enumerator's value is the index into _keys, so the values must stay within 0 to kButtonCount
// - 1.
size_t indexOf(GameButton control) {
    return static_cast<size_t>(control);
}

// Changes ASCII letters only; the bytes of any other character pass through untouched.
std::string upper(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

}  // namespace

ZUKeyBindings::ZUKeyBindings() {
    restoreDefaults();
}

// No key may appear under two controls here: restoreDefaults copies these pairs without checking
// them against each other.
ZUKeyBindings::ZUKeys ZUKeyBindings::defaultKeys(GameButton control) {
    switch (control) {
        case GameButton::Left:
            return {SDL_SCANCODE_LEFT, SDL_SCANCODE_A};
        case GameButton::Right:
            return {SDL_SCANCODE_RIGHT, SDL_SCANCODE_D};
        case GameButton::Up:
            return {SDL_SCANCODE_UP, SDL_SCANCODE_W};
        case GameButton::Down:
            return {SDL_SCANCODE_DOWN, SDL_SCANCODE_S};
        case GameButton::Punch:
            return {SDL_SCANCODE_Z, SDL_SCANCODE_J};
        case GameButton::Jump:
            return {SDL_SCANCODE_X, SDL_SCANCODE_SPACE};
        case GameButton::Shop:
            return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
        case GameButton::Pause:
            return {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_P};
    }
    return {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
}

const char* ZUKeyBindings::controlName(GameButton control) {
    switch (control) {
        case GameButton::Left:
            return "LEFT";
        case GameButton::Right:
            return "RIGHT";
        case GameButton::Up:
            return "UP";
        case GameButton::Down:
            return "DOWN";
        case GameButton::Punch:
            return "PUNCH";
        case GameButton::Jump:
            return "JUMP";
        case GameButton::Shop:
            return "SHOP";
        case GameButton::Pause:
            return "PAUSE";
    }
    return "";
}

std::string ZUKeyBindings::settingsKey(GameButton control, size_t slot) {
    std::string name = controlName(control);
    // Lowers all but the first letter, so LEFT gives "KeyLeft" and "KeyLeft2". The arithmetic
    // holds only while control names are plain capitals, with no space or digit. A changed name
    // also changes the settings key, and bindings saved under the old one are no longer found.
    for (size_t i = 1; i < name.size(); ++i) {
        name[i] = static_cast<char>(name[i] - 'A' + 'a');
    }
    return "Key" + name + (slot == 0 ? "" : "2");
}

std::string ZUKeyBindings::keyName(SDL_Scancode key) {
    if (key == SDL_SCANCODE_UNKNOWN) {
        return {};
    }
    return SDL_GetScancodeName(key);
}

const ZUKeyBindings::ZUKeys& ZUKeyBindings::keysOf(GameButton control) const {
    return _keys[indexOf(control)];
}

std::optional<GameButton> ZUKeyBindings::controlOf(SDL_Scancode key) const {
    // Empty slots hold this same value, so without the check an unknown key would match the first
    // control with a free slot.
    if (key == SDL_SCANCODE_UNKNOWN) {
        return std::nullopt;
    }
    for (GameButton control : kControls) {
        for (SDL_Scancode bound : keysOf(control)) {
            if (bound == key) {
                return control;
            }
        }
    }
    return std::nullopt;
}

std::string ZUKeyBindings::describe(GameButton control) const {
    std::string text;
    for (SDL_Scancode key : keysOf(control)) {
        if (key != SDL_SCANCODE_UNKNOWN) {
            text += (text.empty() ? "" : " OR ") + upper(keyName(key));
        }
    }
    return text;
}

bool ZUKeyBindings::isReserved(SDL_Scancode key) {
    return key == SDL_SCANCODE_F1 || key == SDL_SCANCODE_F11 || key == SDL_SCANCODE_F12;
}

ZUKeyBindings::ZURebindOutcome ZUKeyBindings::rebind(GameButton control, size_t slot,
                                                     SDL_Scancode key) {
    ZURebindOutcome outcome;
    // Tested before anything else, so Escape can't be assigned here even though it is a default
    // key of Pause; restoreDefaults or the settings can bring it back.
    if (key == SDL_SCANCODE_ESCAPE) {
        outcome.result = ZURebindResult::Cancelled;
        return outcome;
    }
    const std::string name = upper(keyName(key));
    // The slot is checked here because keys[slot] is indexed further down.
    if (slot >= kKeysPerControl || key == SDL_SCANCODE_UNKNOWN || isReserved(key)) {
        outcome.result = ZURebindResult::Reserved;
        outcome.message = (name.empty() ? std::string("THAT KEY") : name) + " IS KEPT FOR " +
                          (key == SDL_SCANCODE_F1    ? "HELP"
                           : key == SDL_SCANCODE_F11 ? "FULLSCREEN"
                           : key == SDL_SCANCODE_F12 ? "SCREENSHOTS"
                                                     : "NOTHING");
        return outcome;
    }
    ZUKeys& keys = _keys[indexOf(control)];
    // Must come before the holder search, which would find this very slot and refuse the key as
    // taken.
    if (keys[slot] == key) {
        return outcome;  // already there: nothing to change
    }
    // The holder may be the same control through its other slot: with the defaults, putting Space
    // in Jump's first slot answers "SPACE ALREADY IS JUMP", while putting it in Punch's answers
    // "SPACE ALREADY PRESSES JUMP".
    if (const std::optional<GameButton> holder = controlOf(key)) {
        outcome.result = ZURebindResult::Taken;
        outcome.holder = holder;
        outcome.message = name + " ALREADY " + (*holder == control ? "IS" : "PRESSES") + " " +
                          controlName(*holder);
        return outcome;
    }
    keys[slot] = key;
    return outcome;
}

bool ZUKeyBindings::clear(GameButton control, size_t slot) {
    ZUKeys& keys = _keys[indexOf(control)];
    // The order matters: the slot is known to be 0 or 1 before it is used as an index, and 1 -
    // slot is then the other one.
    if (slot >= kKeysPerControl || keys[slot] == SDL_SCANCODE_UNKNOWN ||
        keys[1 - slot] == SDL_SCANCODE_UNKNOWN) {
        return false;
    }
    keys[slot] = SDL_SCANCODE_UNKNOWN;
    return true;
}

void ZUKeyBindings::restoreDefaults() {
    for (GameButton control : kControls) {
        _keys[indexOf(control)] = defaultKeys(control);
    }
}

// Checks against what _keys holds at this moment, so the answer depends on which controls were
// read earlier. On false, `keys` may be half filled and must not be used.
bool ZUKeyBindings::parse(const std::array<std::string, kKeysPerControl>& names, GameButton control,
                          ZUKeys& keys) const {
    keys = {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
    for (size_t slot = 0; slot < kKeysPerControl; ++slot) {
        if (names[slot].empty()) {
            continue;  // no key in this slot
        }
        const SDL_Scancode key = SDL_GetScancodeFromName(names[slot].c_str());
        const std::optional<GameButton> holder = controlOf(key);
        // The pair being built is not in _keys yet, so controlOf can't see a key repeated within
        // it; the slot 1 test catches that.
        if (key == SDL_SCANCODE_UNKNOWN || isReserved(key) || (holder && *holder != control) ||
            (slot == 1 && keys[0] == key)) {
            return false;
        }
        keys[slot] = key;
    }
    return keys[0] != SDL_SCANCODE_UNKNOWN || keys[1] != SDL_SCANCODE_UNKNOWN;
}

void ZUKeyBindings::read(const engine::Settings& settings, std::vector<std::string>& warnings) {
    // Every control starts empty, so a key is only "taken" by one already read.
    for (GameButton control : kControls) {
        _keys[indexOf(control)] = {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
    }
    std::vector<GameButton> unread;
    // The order of kControls settles conflicts between saved pairs: if Left and Jump both name the
    // same key, Left keeps it and Jump's pair is refused.
    for (GameButton control : kControls) {
        const std::array<std::string, kKeysPerControl> keyNames{settingsKey(control, 0),
                                                                settingsKey(control, 1)};
        if (!settings.hasKey(keyNames[0]) && !settings.hasKey(keyNames[1])) {
            unread.push_back(control);
            continue;
        }
        // A slot left out keeps its default key; one saved empty has none.
        const ZUKeys defaults = defaultKeys(control);
        std::array<std::string, kKeysPerControl> values;
        for (size_t slot = 0; slot < kKeysPerControl; ++slot) {
            // With only KeyLeft saved as "Q", Left gets Q and its default A. The filled-in default
            // goes through parse too, so the whole pair is refused if an earlier control holds A.
            values[slot] = settings.hasKey(keyNames[slot]) ? settings.getString(keyNames[slot])
                                                           : keyName(defaults[slot]);
        }
        ZUKeys keys;
        if (parse(values, control, keys)) {
            _keys[indexOf(control)] = keys;
        } else {
            warnings.push_back("settings " + keyNames[0] + " and " + keyNames[1] + " are \"" +
                               values[0] + "\" and \"" + values[1] +
                               "\", not one or two free keys: " + controlName(control) +
                               " keeps its default keys");
            unread.push_back(control);
        }
    }
    // Defaults go in last, less whatever a saved binding has taken.
    for (GameButton control : unread) {
        ZUKeys keys = defaultKeys(control);
        size_t count = 0;
        ZUKeys kept{SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_UNKNOWN};
        for (SDL_Scancode key : keys) {
            if (!controlOf(key)) {
                kept[count++] = key;
            }
        }
        _keys[indexOf(control)] = kept;
    }
}

void ZUKeyBindings::write(engine::Settings& settings) const {
    for (GameButton control : kControls) {
        const ZUKeys& keys = keysOf(control);
        // A control whose default keys were all taken by saved bindings has none: saved as two
        // empty slots it would read back as a bad pair; left out, it reads back as it is.
        const bool none = keys[0] == SDL_SCANCODE_UNKNOWN && keys[1] == SDL_SCANCODE_UNKNOWN;
        for (size_t slot = 0; slot < kKeysPerControl; ++slot) {
            if (none) {
                settings.deleteKey(settingsKey(control, slot));
            } else {
                // A single empty slot is saved as an empty string rather than left out, since read
                // would fill a missing one with the default key.
                settings.setString(settingsKey(control, slot), keyName(keys[slot]));
            }
        }
    }
}
