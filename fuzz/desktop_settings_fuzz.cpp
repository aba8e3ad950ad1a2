// Feeds an arbitrary settings file to the reader of the player's choices. Whatever it makes
// of it is in range, and written back it reads the same with no warning.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

#include "desktop/ZUDesktopSettings.h"
#include "engine/null/MemorySettings.h"
#include "engine/platform/SettingsText.h"
#include "fuzz/FuzzCheck.h"

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const engine::SettingsText::Decoded file =
        engine::SettingsText::decode(fuzz::asText(data, size));
    engine::MemorySettings settings;
    for (const auto& [key, value] : file.values) {
        settings.setString(key, value);
    }
    std::vector<std::string> warnings;
    const ZUDesktopSettings read = ZUDesktopSettings::read(settings, warnings);
    check(read.musicVolume >= 0 && read.musicVolume <= ZUDesktopSettings::kMaxVolume);
    check(read.effectsVolume >= 0 && read.effectsVolume <= ZUDesktopSettings::kMaxVolume);
    if (read.window) {
        check(read.window->width >= ZUDesktopSettings::kMinWindowSide &&
              read.window->width <= ZUDesktopSettings::kMaxWindowSide);
        check(read.window->height >= ZUDesktopSettings::kMinWindowSide &&
              read.window->height <= ZUDesktopSettings::kMaxWindowSide);
    }
    // No key presses two controls.
    std::set<SDL_Scancode> seen;
    for (engine::GameButton control : ZUKeyBindings::kControls) {
        for (SDL_Scancode key : read.keys.keysOf(control)) {
            if (key != SDL_SCANCODE_UNKNOWN) {
                check(seen.insert(key).second);
            }
        }
    }
    read.write(settings);
    std::vector<std::string> again;
    check(ZUDesktopSettings::read(settings, again) == read);
    check(again.empty());
    return 0;
}
